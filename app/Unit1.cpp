#include "Unit1.h"

#include "Application.h"
#include "Colors.h"
#include "FieldNames.h"
#include "FieldScroll.h"
#include "FigurePages.h"
#include "KeyboardMenu.h"
#include "PageControl.h"
#include "PageFocus.h"
#include "Panel.h"
#include "PictureActions.h"
#include "ScreenFit.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "StopNote.h"

#include "figures/Dragon.h"
#include "figures/Fields.h"
#include "figures/Tree.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace {

// The window's colour from the first tree command on, on every page: red 15, green 0, blue 0.
constexpr figures::TColor TreeWindowColor = 15;

// The layout's faces are Windows fonts; these stand in for them, named here so the choice
// does not depend on what fontconfig would guess.
void DeclareFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("Palatino Linotype"), QStringLiteral("P052"));
}

QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, int X, int Y)
{
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QLatin1String(Name));
    Label->move(X, Y);
    Label->adjustSize();
    return Label;
}

TSpinEdit* MakeField(QWidget* Parent, const figures::TField& Entry, int X, int Y)
{
    auto* Field = new TSpinEdit(Parent);
    Field->setObjectName(LayoutNameOf(Entry));
    Field->setGeometry(X, Y, 65, 22);
    Field->SetValue(Entry.Initial);
    Field->SetMeaning(QString::fromUtf8(Entry.Meaning.data(), static_cast<qsizetype>(Entry.Meaning.size())));
    if (Entry.HasMin())
        Field->SetMinValue(Entry.Min);
    if (Entry.HasMax())
        Field->SetMaxValue(Entry.Max);
    return Field;
}

TSpeedButton* MakeButton(QWidget* Parent, const char* Name, const QString& Action, int X, int Y)
{
    auto* Button = new TSpeedButton(Action, Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->move(X, Y);
    return Button;
}

// The makers' address, in large underlined letters on a ground of its own.
QLabel* MakeAddress(QWidget* Parent, const char* Name, int X, int Y)
{
    auto* Label = new QLabel(QStringLiteral("recursive.example.org"), Parent);
    Label->setObjectName(QLatin1String(Name));
    QFont Font(QStringLiteral("Palatino Linotype"));
    Font.setPixelSize(64);
    Font.setUnderline(true);
    Label->setFont(Font);
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::Window, ButtonFace());
    Label->setPalette(Palette);
    Label->setAutoFillBackground(true);
    Label->move(X, Y);
    Label->adjustSize();
    return Label;
}

// F5, and the first entry of the drawing area's menu: the page's button takes no focus, so this
// is how the keyboard redraws. It clicks the button, so it is the very command a click is, with
// the same random numbers. Bound to the area, it works only while the area's page is shown; on
// the About page it does nothing.
void AddDrawAction(TPaintBox* Image, TSpeedButton* Button)
{
    auto* Draw = new QAction(QStringLiteral("Draw"), Image);
    Draw->setObjectName(Image->objectName() + QStringLiteral("Draw"));
    Draw->setShortcut(QKeySequence(Qt::Key_F5));
    Draw->setShortcutContext(Qt::WindowShortcut);
    Image->addAction(Draw);
    QObject::connect(Draw, &QAction::triggered, Button, &TSpeedButton::click);
}

// Copy and save for a drawing area. A picture is named after the fields its command read:
// these connections come before the command's own, so they see the fields as it does.
void KeepPictures(TPaintBox* Image, TSpeedButton* Button, TSpinEdit* Age, std::function<QString()> Name,
                  const figures::TVectorRequest& Shown)
{
    auto* Pictures = new TPictureActions(*Image, std::move(Name), [&Shown] { return Shown; });
    QObject::connect(Button, &TSpeedButton::clicked, Pictures, &TPictureActions::Remember);
    QObject::connect(Age, &TSpinEdit::Changed, Pictures, &TPictureActions::Remember);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // Every control also carries its layout name, by which the tests and tools find it.
    setObjectName(QStringLiteral("Form1"));
    DeclareFontSubstitutes();
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/recursive-figures.png")));
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPixelSize(11);
    setFont(Font);
    SetColor(TColorOf(ButtonFace()));

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(PageControl1);

    TabSheet1 = PageControl1->AddPage(QStringLiteral("[ Треугольник Серпинского ]"));
    TabSheet2 = PageControl1->AddPage(QStringLiteral("[ Дерево ]"));
    TabSheet3 = PageControl1->AddPage(QStringLiteral("[ Драконова ломаная ]"));
    TabSheet4 = PageControl1->AddPage(QStringLiteral("О Программе"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));

    MakeFrame(TabSheet1, Panel1, "Panel1", Panel2, "Panel2", Image1, "Image1");
    Label4 = MakeLabel(Panel1, "Label4", QStringLiteral("Age"), 2, 16);
    SpinEdit1 = MakeField(Panel1, figures::FieldOf(figures::TPage::Sierpinski, "age"), 0, 32);
    SpeedButton1 = MakeButton(Panel1, "SpeedButton1", QStringLiteral("Draw the Sierpinski triangle"), 0, 56);

    // The fields are made in their tab order.
    MakeFrame(TabSheet2, Panel4, "Panel4", Panel3, "Panel3", Image2, "Image2");
    Label3 = MakeLabel(Panel4, "Label3", QStringLiteral("Age"), 2, 16);
    SpinEdit2 = MakeField(Panel4, figures::FieldOf(figures::TPage::Tree, "age"), 0, 32);
    SpeedButton2 = MakeButton(Panel4, "SpeedButton2", QStringLiteral("Draw the tree"), 0, 61);
    Label1 = MakeLabel(Panel4, "Label1", QStringLiteral("LeftAngle"), 2, 88);
    SpinEdit3 = MakeField(Panel4, figures::FieldOf(figures::TPage::Tree, "left"), 0, 104);
    Label2 = MakeLabel(Panel4, "Label2", QStringLiteral("RightAngle"), 2, 128);
    SpinEdit4 = MakeField(Panel4, figures::FieldOf(figures::TPage::Tree, "right"), 0, 144);
    Label5 = MakeLabel(Panel4, "Label5", QStringLiteral("RND"), 3, 168);
    // A negative RND stays possible: the command refuses it itself.
    SpinEdit5 = MakeField(Panel4, figures::FieldOf(figures::TPage::Tree, "rnd"), 0, 184);
    Label13 = MakeLabel(Panel4, "Label13", QStringLiteral("Height"), 2, 216);
    SpinEdit7 = MakeField(Panel4, figures::FieldOf(figures::TPage::Tree, "height"), 0, 232);

    MakeFrame(TabSheet3, Panel5, "Panel5", Panel6, "Panel6", Image3, "Image3");
    Label8 = MakeLabel(Panel5, "Label8", QStringLiteral("Age"), 2, 16);
    SpinEdit6 = MakeField(Panel5, figures::FieldOf(figures::TPage::Dragon, "age"), 0, 32);
    SpeedButton3 = MakeButton(Panel5, "SpeedButton3", QStringLiteral("Draw the dragon polyline"), 0, 61);

    MakeAboutPage();
    FSierpinski = new TSierpinskiPage(*Image1);
    FTree = new TTreePage(*Image2);

    PageControl1->SetActivePage(TabSheet2);

    FollowPagesWithFocus(*PageControl1);
    OpenMenuFromKeyboard(*TabSheet1, *Image1);
    OpenMenuFromKeyboard(*TabSheet2, *Image2);
    OpenMenuFromKeyboard(*TabSheet3, *Image3);

    AddDrawAction(Image1, SpeedButton1);
    AddDrawAction(Image2, SpeedButton2);
    AddDrawAction(Image3, SpeedButton3);
    KeepPictures(Image1, SpeedButton1, SpinEdit1, [this] { return QStringLiteral("sierpinski-age%1").arg(SpinEdit1->Value()); },
                 FShown[static_cast<std::size_t>(figures::TPage::Sierpinski)]);
    KeepPictures(Image2, SpeedButton2, SpinEdit2, [this] {
        return QStringLiteral("tree-age%1-l%2-r%3-rnd%4-h%5")
            .arg(SpinEdit2->Value())
            .arg(SpinEdit3->Value())
            .arg(SpinEdit4->Value())
            .arg(SpinEdit5->Value())
            .arg(SpinEdit7->Value());
    }, FShown[static_cast<std::size_t>(figures::TPage::Tree)]);
    KeepPictures(Image3, SpeedButton3, SpinEdit6, [this] { return QStringLiteral("dragon-age%1").arg(SpinEdit6->Value()); },
                 FShown[static_cast<std::size_t>(figures::TPage::Dragon)]);

    // Connected only now, so that the initial values draw nothing.
    connect(SpeedButton1, &TSpeedButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpinEdit1, &TSpinEdit::Changed, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &TSpeedButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpinEdit2, &TSpinEdit::Changed, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &TSpeedButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpinEdit6, &TSpinEdit::Changed, this, &TForm1::SpeedButton3Click);
    for (TPaintBox* Image : {Image1, Image2, Image3}) {
        connect(Image, &TPaintBox::DrawingFailed, this, &TApplication::ShowException);
        NoteStoppedFigures(*Image);
    }
    auto* Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(Escape, &QShortcut::activated, this, &TForm1::StopDrawing);

    resize(717, 506);
    move(47, 16);
    FitToScreen(*this);
}

void TForm1::MakeFrame(QWidget* Page, TPanel*& Fields, const char* FieldsName, TPanel*& Drawing,
                       const char* DrawingName, TPaintBox*& Image, const char* ImageName)
{
    auto* Layout = new QHBoxLayout(Page);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Fields = new TPanel;
    Fields->setObjectName(QLatin1String(FieldsName));
    Layout->addWidget(new TFieldScroll(Fields, 65, Page));
    Drawing = new TPanel(Page);
    Drawing->setObjectName(QLatin1String(DrawingName));
    Layout->addWidget(Drawing, 1);

    // Inside the drawing panel's bevel.
    auto* Inner = new QVBoxLayout(Drawing);
    Inner->setContentsMargins(1, 1, 1, 1);
    Inner->setSpacing(0);
    Image = new TPaintBox(Drawing);
    Image->setObjectName(QLatin1String(ImageName));
    Inner->addWidget(Image);
}

void TForm1::MakeAboutPage()
{
    Label6 = MakeLabel(TabSheet4, "Label6", QStringLiteral("Written by the Recursive Figures authors"), 8, 16);
    Label7 = MakeLabel(TabSheet4, "Label7", QStringLiteral("Workshop of Imaginary Geometry, study group RF-01"), 8, 32);
    Label9 = MakeLabel(TabSheet4, "Label9", QStringLiteral("\"Recursive Figures\""), 8, 48);
    Label12 = MakeAddress(TabSheet4, "Label12", 40, 152);
    Label10 = MakeAddress(TabSheet4, "Label10", 40, 240);
    Label11 = MakeAddress(TabSheet4, "Label11", 40, 328);
}

figures::TColor TForm1::Color() const
{
    return TColorOf(palette().color(QPalette::Window));
}

void TForm1::SetColor(figures::TColor Color)
{
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, QColorOf(Color));
    setPalette(Palette);
}

void TForm1::SetCommandHook(std::function<void()> Hook)
{
    FCommandHook = std::move(Hook);
}

void TForm1::StopDrawing()
{
    for (TPaintBox* Image : {Image1, Image2, Image3})
        if (Image->isVisible())
            Image->StopDrawing();
}

const figures::TTreeState& TForm1::TreeState() const
{
    return FTree->State();
}

void TForm1::RunCommand(const std::function<void()>& Command)
{
    // A command that fails shows its error and leaves the window to the next event; the
    // figure keeps what was drawn up to the failure. A new command overtakes the drawing on
    // its own page without waiting for it.
    try {
        if (FCommandHook)
            FCommandHook();
        Command();
    } catch (const std::exception& Error) {
        TApplication::ShowException(QString::fromUtf8(Error.what()));
    } catch (...) {
        TApplication::ShowException(QStringLiteral("Unknown error"));
    }
}

void TForm1::NoteShown(figures::TPage Page, const figures::TTreeFields& Fields)
{
    figures::TVectorRequest& Shown = FShown[static_cast<std::size_t>(Page)];
    Shown.Page = Page;
    Shown.Fields = Fields;
    Shown.TreeStart = FTree->State();
}

void TForm1::NoteShown(figures::TPage Page, std::int32_t Age)
{
    figures::TTreeFields Fields;
    Fields.Age = Age;
    NoteShown(Page, Fields);
}

void TForm1::SpeedButton1Click()
{
    RunCommand([this] {
        NoteShown(figures::TPage::Sierpinski, SpinEdit1->Value());
        FSierpinski->Draw(SpinEdit1->Value());
    });
}

void TForm1::SpeedButton2Click()
{
    RunCommand([this] {
        figures::TTreeFields Fields;
        Fields.LeftAngle = SpinEdit3->Value();
        Fields.RightAngle = SpinEdit4->Value();
        Fields.Height = SpinEdit7->Value();
        // From the first tree on the window keeps this colour, also when Age or RND then
        // stop the drawing.
        SetColor(TreeWindowColor);
        Fields.Age = SpinEdit2->Value();
        Fields.RND = SpinEdit5->Value();
        NoteShown(figures::TPage::Tree, Fields);
        FTree->Draw(Fields);
    });
}

void TForm1::SpeedButton3Click()
{
    RunCommand([this] {
        NoteShown(figures::TPage::Dragon, SpinEdit6->Value());
        Image3->StartDrawing([Age = SpinEdit6->Value()](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
            figures::RunDragon(Canvas, Canvas.Width(), Canvas.Height(), Age, std::move(Stop));
        });
    });
}
