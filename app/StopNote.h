#pragma once

class TPaintBox;

// When a drawing of Box ends stopped (Esc), a brief note over the area says that the figure is
// partial, as the still-drawing tip does; a stop that only makes way for the next drawing (a new
// command, a page switch) says nothing.
void NoteStoppedFigures(TPaintBox& Box);
