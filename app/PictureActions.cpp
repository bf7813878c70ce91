#include "PictureActions.h"

#include "BriefTip.h"
#include "PaintBox.h"
#include "PictureFile.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

QString SessionFolder;

struct TFormat {
    const char* Filter;
    const char* Suffix;
};

// PNG first: it is what the dialog offers unless told otherwise.
constexpr TFormat Formats[] = {
    {"PNG image (*.png)", "png"},
    {"BMP image (*.bmp)", "bmp"},
    {"PBM image, black and white (*.pbm)", "pbm"},
};

// Whether Box has a picture to keep. The raster of a figure still being drawn belongs to the
// drawing thread: it is there to keep once the drawing has ended or been stopped.
bool HasPicture(const TPaintBox& Box)
{
    return Box.HasFigure() && !Box.IsDrawing();
}

// The folder the save dialog opens in: until something is saved, the user's pictures folder.
QString LastFolder()
{
    if (!SessionFolder.isEmpty())
        return SessionFolder;
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !Pictures.isEmpty() && QDir(Pictures).exists() ? Pictures : QDir::homePath();
}

}  // namespace

TPictureActions::TPictureActions(TPaintBox& Box, std::function<QString()> Name)
    : QObject(&Box), FBox(Box), FName(std::move(Name)),
      FCopy(new QAction(QStringLiteral("Copy Picture"), this)),
      FSave(new QAction(QStringLiteral("Save Picture As\u2026"), this))
{
    setObjectName(Box.objectName() + QStringLiteral("Picture"));
    // Ctrl+C stays the fields' own copy of their text.
    FCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    FSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Bound to the area, the keys work from anywhere in the window, and only while the area
    // is shown: the three areas' keys never meet.
    for (QAction* Action : {FCopy, FSave}) {
        Action->setShortcutContext(Qt::WindowShortcut);
        FBox.addAction(Action);
    }
    connect(FCopy, &QAction::triggered, this, &TPictureActions::Copy);
    connect(FSave, &QAction::triggered, this, &TPictureActions::Save);
    FBox.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FBox, &QWidget::customContextMenuRequested, this, &TPictureActions::ShowMenu);
}

void TPictureActions::Remember()
{
    FDrawnName = FName();
}

QString TPictureActions::ProposedName() const
{
    return (FDrawnName.isEmpty() ? FName() : FDrawnName) + QStringLiteral(".png");
}

void TPictureActions::ShowMenu(const QPoint& Where)
{
    QMenu Menu(&FBox);
    Menu.addActions(FBox.actions());
    FBox.TakeEnd();
    const bool Shows = HasPicture(FBox);
    FCopy->setEnabled(Shows);
    FSave->setEnabled(Shows);
    Menu.exec(FBox.mapToGlobal(Where));
    // Their keys look for themselves whether there is a figure.
    FCopy->setEnabled(true);
    FSave->setEnabled(true);
}

bool TPictureActions::CanKeep()
{
    // A drawing that has just ended is there to keep, though the frame timer has not shown it yet.
    FBox.TakeEnd();
    if (FBox.IsDrawing() && FBox.isVisible()) {
        if (!FStillDrawingTip)
            FStillDrawingTip = new TBriefTip(FBox, QStringLiteral("StillDrawingTip"));
        FStillDrawingTip->SetMessage(QStringLiteral("Still drawing: Esc stops it"), FBox.width());
        // In the area's top-left corner, where a key's answer is looked for; the figure is
        // covered there only for the moment the tip is up.
        FStillDrawingTip->ShowAt(FBox.mapToGlobal(QPoint(4, 4)));
        return false;
    }
    return HasPicture(FBox);
}

void TPictureActions::Copy()
{
    if (!CanKeep())
        return;
    QGuiApplication::clipboard()->setImage(PictureOf(FBox.Surface()));
}

void TPictureActions::Save()
{
    if (!CanKeep())
        return;
    // The picture as it is now: whatever the window does while the dialog is up, the file
    // gets what was shown when the user asked for it.
    const figures::TRasterCanvas Picture = FBox.Surface();
    QFileDialog Dialog(FBox.window(), QStringLiteral("Save Picture As"));
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    QStringList Filters;
    for (const TFormat& Format : Formats)
        Filters << QLatin1String(Format.Filter);
    Dialog.setNameFilters(Filters);
    Dialog.selectNameFilter(Filters.front());
    Dialog.setDefaultSuffix(QLatin1String(Formats[0].Suffix));
    // A name typed without an extension takes the chosen format's.
    connect(&Dialog, &QFileDialog::filterSelected, &Dialog, [&Dialog](const QString& Filter) {
        for (const TFormat& Format : Formats)
            if (Filter == QLatin1String(Format.Filter))
                Dialog.setDefaultSuffix(QLatin1String(Format.Suffix));
    });
    Dialog.setDirectory(LastFolder());
    Dialog.selectFile(ProposedName());
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return;
    const QString FileName = Dialog.selectedFiles().front();
    const QFileInfo Chosen(FileName);
    if (Chosen.absoluteDir().exists())
        SessionFolder = Chosen.absolutePath();
    Write(Picture, FileName);
}

bool TPictureActions::SaveTo(const QString& FileName)
{
    return Write(FBox.Surface(), FileName);
}

bool TPictureActions::Write(const figures::TRasterCanvas& Picture, const QString& FileName)
{
    const QString Error = SavePicture(Picture, FileName);
    if (Error.isEmpty())
        return true;
    QMessageBox Box(QMessageBox::Critical, QCoreApplication::applicationName(), Error, QMessageBox::Ok,
                    FBox.window());
    Box.exec();
    return false;
}
