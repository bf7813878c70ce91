#include "StopNote.h"

#include "BriefTip.h"
#include "PaintBox.h"

void NoteStoppedFigures(TPaintBox& Box)
{
    auto* Note = new TBriefTip(Box, QStringLiteral("StoppedNote"));
    // Queued: a command that stops the drawing before it starts its own has started it by then.
    QObject::connect(
        &Box, &TPaintBox::Drawn, Note,
        [&Box, Note] {
            if (!Box.IsStopped() || !Box.isVisible())
                return;
            Note->SetMessage(QStringLiteral("Stopped: the figure is partial"), Box.width());
            // Where the still-drawing tip stood, in the area's top-left corner.
            Note->ShowAt(Box.mapToGlobal(QPoint(4, 4)));
        },
        Qt::QueuedConnection);
}
