#pragma once

#include "PaintBox.h"

#include "figures/Canvas.h"
#include "figures/Tree.h"
#include "figures/Vector.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TSierpinskiPage;
class TSpinEdit;
class TTreePage;

// The main window: the page control with the three figure pages and the About page. Every
// control is a member under its layout name; the three figure commands are its methods.
// What a figure page's commands leave for the next (the Sierpinski levels, the tree's random
// sequence) is kept with its drawing area, whose worker draws the page's figures
// (FigurePages.h).
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The window's colour, which the page control, the pages and the About page's credit
    // lines show; controls with a colour of their own keep theirs.
    figures::TColor Color() const;
    void SetColor(figures::TColor Color);

    // Runs first in every command, inside it: a test makes a command fail here.
    void SetCommandHook(std::function<void()> Hook);

    // Esc: the drawing on the shown page stops, keeping what it has drawn.
    void StopDrawing();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // The tree page's random sequence, where its commands have left it, whether or not their
    // trees are still drawing.
    const figures::TTreeState& TreeState() const;

    TPageControl* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;

    // Sierpinski triangle
    TPanel* Panel1;
    TPanel* Panel2;
    TPaintBox* Image1;
    QLabel* Label4;
    TSpinEdit* SpinEdit1;
    TSpeedButton* SpeedButton1;

    // Tree
    TPanel* Panel4;
    TPanel* Panel3;
    TPaintBox* Image2;
    QLabel* Label3;
    TSpinEdit* SpinEdit2;
    TSpeedButton* SpeedButton2;
    QLabel* Label1;
    TSpinEdit* SpinEdit3;
    QLabel* Label2;
    TSpinEdit* SpinEdit4;
    QLabel* Label5;
    TSpinEdit* SpinEdit5;
    QLabel* Label13;
    TSpinEdit* SpinEdit7;

    // Dragon polyline
    TPanel* Panel5;
    TPanel* Panel6;
    TPaintBox* Image3;
    QLabel* Label8;
    TSpinEdit* SpinEdit6;
    TSpeedButton* SpeedButton3;

    // About
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label9;
    QLabel* Label12;
    QLabel* Label10;
    QLabel* Label11;

private:
    void MakeFrame(QWidget* Page, TPanel*& Fields, const char* FieldsName, TPanel*& Drawing, const char* DrawingName,
                   TPaintBox*& Image, const char* ImageName);
    void MakeAboutPage();
    void RunCommand(const std::function<void()>& Command);
    // Notes the figure a command is about to draw, with the tree's sequence where it starts:
    // its pictures made of lines draw it again from there.
    void NoteShown(figures::TPage Page, const figures::TTreeFields& Fields);
    void NoteShown(figures::TPage Page, std::int32_t Age);

    std::function<void()> FCommandHook;
    // Children of Image1 and Image2.
    TSierpinskiPage* FSierpinski = nullptr;
    TTreePage* FTree = nullptr;
    // By page, the figure each area shows or last showed.
    std::array<figures::TVectorRequest, 3> FShown;
};
