#pragma once

#include "figures/Canvas.h"
#include "figures/Drawing.h"

#include <cstdint>
#include <memory>
#include <stop_token>

namespace figures {

class TSierpinskiLevels;

// What Sierpinski commands leave for the next one: the levels of the figure they have made
// (about a dozen of them, some megabytes), so that a later command only draws. A page holds
// one for all its commands; a fresh one starts as at program start and makes them again.
class TSierpinskiState {
public:
    TSierpinskiState();
    ~TSierpinskiState();
    TSierpinskiState(TSierpinskiState&&) noexcept;
    TSierpinskiState& operator=(TSierpinskiState&&) noexcept;

    // For the level walk (Sierpinski.cpp).
    TSierpinskiLevels& Levels() { return *FLevels; }

private:
    std::unique_ptr<TSierpinskiLevels> FLevels;
};

// The Sierpinski command's drawing steps: clear the area to white inside its frame, frame
// the fixed 640 x 480 field, and for an Age of 1 or more draw the triangle to that depth.
// The triangle is drawn the same way on any canvas.
TDrawing RunSierpinski(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                       TSierpinskiState& State, std::stop_token Stop = {});

// The command's steps with every distinct triangle of depth Age outlined once, in the order
// the recursion first meets it: the same figure with none of its triangles drawn twice.
TDrawing OutlineSierpinski(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                           TSierpinskiState& State, std::stop_token Stop = {});

// Outlines the triangles of depth Age (Age >= 1) of the triangle (10, 10), (320, 470), (630, 10).
TDrawing DrawSierpinski(TCanvas& Canvas, std::int32_t Age, TSierpinskiState& State, std::stop_token Stop = {});

}  // namespace figures
