#pragma once

#include "PaintBox.h"

#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QObject>

#include <cstdint>

// What a figure page's commands leave for the next, kept with the page's drawing area: each
// page is a child of its area, so it goes only after the area's worker has been joined. A
// command, on the window's thread, hands the area its drawing through its page, which the
// area's worker then runs; no page reads another's state.

// The Sierpinski levels made so far: the worker makes them and draws with them, and only it
// touches them.
class TSierpinskiPage : public QObject {
public:
    explicit TSierpinskiPage(TPaintBox& Area);

    void Draw(std::int32_t Age);

private:
    TPaintBox& FArea;
    figures::TSierpinskiState FState;
};

// The tree's random sequence, which lives on the window's thread: a command hands its drawing
// a copy of the sequence as it is and moves the page's own on at once by the numbers the whole
// tree draws, so that a tree stopped or overtaken part way leaves it where the whole tree
// would, and the next command needs to wait for no drawing.
class TTreePage : public QObject {
public:
    explicit TTreePage(TPaintBox& Area);

    void Draw(const figures::TTreeFields& Fields);
    const figures::TTreeState& State() const { return FState; }

private:
    TPaintBox& FArea;
    figures::TTreeState FState;
};
