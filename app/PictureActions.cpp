#include "PictureActions.h"

#include "BriefTip.h"
#include "FigurePrint.h"
#include "PaintBox.h"
#include "PictureFile.h"
#include "PictureFormats.h"
#include "VectorFile.h"
#include "WorkAside.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

QString SessionFolder;

// Why a picture cannot be saved under FileName: an extension that no image format has (a name
// without one takes the chosen format's). Empty when it can.
QString RefusedName(const QString& FileName)
{
    const QString Suffix = QFileInfo(FileName).suffix();
    if (Suffix.isEmpty() || !PictureFormatOf(FileName).isEmpty() || IsVectorFormat(Suffix.toLower().toLatin1()))
        return QString();
    return QStringLiteral("No image format has the extension .%1: use %2")
        .arg(Suffix, FormatNames(QStringLiteral("or")));
}

void Refuse(QWidget* Parent, const QString& Reason)
{
    QMessageBox Box(QMessageBox::Warning, QCoreApplication::applicationName(), Reason, QMessageBox::Ok, Parent);
    Box.exec();
}

// The save dialog, which stays up when the name typed has an extension of no image format, so
// that the user can mend it there.
class TSaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        // A dialog of the desktop's own has closed by now: Save asks again instead.
        const bool Own = findChild<QWidget*>(QStringLiteral("fileNameEdit")) != nullptr;
        if (const QString Reason = RefusedName(selectedFiles().value(0)); Own && !Reason.isEmpty()) {
            Refuse(this, Reason);
            return;
        }
        QFileDialog::accept();
    }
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

TPictureActions::TPictureActions(TPaintBox& Box, std::function<QString()> Name,
                                 std::function<figures::TVectorRequest()> Shown)
    : QObject(&Box), FBox(Box), FName(std::move(Name)), FShown(std::move(Shown)),
      FCopy(new QAction(QStringLiteral("Copy Picture"), this)),
      FSave(new QAction(QStringLiteral("Save Picture As\u2026"), this)),
      FPrint(new QAction(QStringLiteral("Print\u2026"), this))
{
    setObjectName(Box.objectName() + QStringLiteral("Picture"));
    // Ctrl+C stays the fields' own copy of their text.
    FCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    FSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Bound to the area, the keys work from anywhere in the window, and only while the area
    // is shown: the three areas' keys never meet.
    for (QAction* Action : {FCopy, FSave, FPrint}) {
        Action->setShortcutContext(Qt::WindowShortcut);
        FBox.addAction(Action);
    }
    connect(FCopy, &QAction::triggered, this, &TPictureActions::Copy);
    connect(FSave, &QAction::triggered, this, &TPictureActions::Save);
    connect(FPrint, &QAction::triggered, this, &TPictureActions::Print);
    FBox.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FBox, &QWidget::customContextMenuRequested, this, &TPictureActions::ShowMenu);
}

void TPictureActions::Remember()
{
    FDrawnName = FName();
}

QString TPictureActions::ProposedName() const
{
    return (FDrawnName.isEmpty() ? FName() : FDrawnName) + (FBox.IsStopped() ? QStringLiteral("-stopped") : QString()) +
           u'.' + QLatin1String(PictureFormats[0].Name);
}

void TPictureActions::ShowMenu(const QPoint& Where)
{
    QMenu Menu(&FBox);
    Menu.addActions(FBox.actions());
    FBox.TakeEnd();
    const auto Follow = [this] {
        const bool Shows = HasPicture(FBox);
        for (QAction* Action : {FCopy, FSave, FPrint})
            Action->setEnabled(Shows);
    };
    Follow();
    // A drawing that ends while the menu is up makes its figure one to keep.
    connect(&FBox, &TPaintBox::Drawn, &Menu, Follow);
    Menu.exec(FBox.mapToGlobal(Where));
    // Their keys look for themselves whether there is a figure.
    for (QAction* Action : {FCopy, FSave, FPrint})
        Action->setEnabled(true);
}

TBriefTip& TPictureActions::Tip(TBriefTip*& Made, const QString& Name)
{
    if (!Made)
        Made = new TBriefTip(FBox, Name);
    return *Made;
}

bool TPictureActions::CanKeep(const QString& Nothing)
{
    // A drawing that has just ended is there to keep, though the frame timer has not shown it yet.
    FBox.TakeEnd();
    if (!FBox.isVisible())
        return HasPicture(FBox);
    TBriefTip* Said = nullptr;
    if (FBox.IsDrawing()) {
        Said = &Tip(FStillDrawingTip, QStringLiteral("StillDrawingTip"));
        Said->SetMessage(QStringLiteral("Still drawing: Esc stops it"), FBox.width());
    } else if (!FBox.HasFigure()) {
        Said = &Tip(FNothingDrawnTip, QStringLiteral("NothingDrawnTip"));
        Said->SetMessage(Nothing, FBox.width());
    } else {
        return true;
    }
    // In the area's top-left corner, where a key's answer is looked for; the figure is covered
    // there only for the moment the tip is up.
    Said->ShowAt(FBox.mapToGlobal(QPoint(4, 4)));
    return false;
}

void TPictureActions::Copy()
{
    if (!CanKeep(QStringLiteral("Nothing to copy: F5 draws the figure")))
        return;
    QGuiApplication::clipboard()->setImage(PictureOf(FBox.Surface()));
}

void TPictureActions::Save()
{
    if (!CanKeep(QStringLiteral("Nothing to save: F5 draws the figure")))
        return;
    // The picture as it is now: whatever the window does while the dialog is up, the file
    // gets what was shown when the user asked for it.
    const figures::TRasterCanvas Picture = FBox.Surface();
    const figures::TVectorRequest Shown = ShownFigure();
    TSaveDialog Dialog(FBox.window(), QStringLiteral("Save Picture As"));
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    QStringList Filters;
    for (const TPictureFormat& Format : PictureFormats)
        Filters << FilterOf(Format);
    Dialog.setNameFilters(Filters);
    // The first format is what the dialog offers unless told otherwise.
    Dialog.selectNameFilter(Filters.front());
    Dialog.setDefaultSuffix(QLatin1String(PictureFormats[0].Name));
    // A name typed without an extension takes the chosen format's.
    connect(&Dialog, &QFileDialog::filterSelected, &Dialog, [&Dialog](const QString& Filter) {
        for (const TPictureFormat& Format : PictureFormats)
            if (Filter == FilterOf(Format))
                Dialog.setDefaultSuffix(QLatin1String(Format.Name));
    });
    Dialog.setDirectory(LastFolder());
    Dialog.selectFile(ProposedName());
    QString FileName;
    do {
        if (!FileName.isEmpty()) {
            Refuse(FBox.window(), RefusedName(FileName));
            Dialog.selectFile(FileName);
        }
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return;
        FileName = Dialog.selectedFiles().front();
    } while (!RefusedName(FileName).isEmpty());
    const QFileInfo Chosen(FileName);
    if (Chosen.absoluteDir().exists())
        SessionFolder = Chosen.absolutePath();
    Write(Picture, Shown, FileName);
}

bool TPictureActions::SaveTo(const QString& FileName)
{
    return Write(FBox.Surface(), ShownFigure(), FileName);
}

figures::TVectorRequest TPictureActions::ShownFigure() const
{
    figures::TVectorRequest Shown = FShown();
    Shown.Width = FBox.Surface().Width();
    Shown.Height = FBox.Surface().Height();
    return Shown;
}

bool TPictureActions::Write(const figures::TRasterCanvas& Picture, const figures::TVectorRequest& Shown,
                            const QString& FileName)
{
    const QByteArray Format = QFileInfo(FileName).suffix().toLower().toLatin1();
    QString Error;
    if (IsVectorFormat(Format)) {
        // The lines of a deep figure take some seconds to gather and write; cancelled in time,
        // nothing is written and nothing more is said.
        const bool Cancelled =
            !WorkAside(FBox.window(), QStringLiteral("Saving the figure's lines\u2026"),
                       [&](std::stop_token Stop) { Error = SaveVectorPicture(Shown, FileName, Format, Stop); });
        if (Cancelled && !Error.isEmpty())
            return false;
    } else {
        Error = SavePicture(Picture, FileName);
    }
    if (Error.isEmpty())
        return true;
    Fail(Error);
    return false;
}

void TPictureActions::Print()
{
    if (!CanKeep(QStringLiteral("Nothing to print: F5 draws the figure")))
        return;
    QPrinter Printer(QPrinter::HighResolution);
    QPrintDialog Dialog(&Printer, FBox.window());
    Dialog.setWindowTitle(QStringLiteral("Print"));
    const figures::TVectorRequest Shown = ShownFigure();
    if (Dialog.exec() != QDialog::Accepted)
        return;
    // The printer gets the figure that was shown when the user asked for it.
    PrintFigureOf(Shown, Printer);
}

bool TPictureActions::PrintOn(QPrinter& Printer)
{
    return PrintFigureOf(ShownFigure(), Printer);
}

bool TPictureActions::PrintFigureOf(const figures::TVectorRequest& Shown, QPrinter& Printer)
{
    figures::TVectorOutcome Outcome;
    WorkAside(FBox.window(), QStringLiteral("Gathering the figure's lines\u2026"), [&](std::stop_token Stop) {
        Outcome = figures::MakeVectorFigure(Shown, figures::VectorByteLimit, Stop);
    });
    // Cancelled in time, nothing is printed and nothing more is said.
    if (Outcome.Kind == figures::TVectorOutcome::TKind::Stopped)
        return false;
    QString Error = VectorRefusal(Outcome);
    if (Error.isEmpty()) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        Error = PrintFigure(Printer, Outcome.Figure);
        QGuiApplication::restoreOverrideCursor();
    } else {
        Error = QStringLiteral("cannot print: ") + Error;
    }
    if (Error.isEmpty())
        return true;
    Fail(Error);
    return false;
}

void TPictureActions::Fail(const QString& Message)
{
    QMessageBox Box(QMessageBox::Critical, QCoreApplication::applicationName(), Message, QMessageBox::Ok,
                    FBox.window());
    Box.exec();
}
