// Every field of every figure page at the extremes of what can be typed into it, and the
// drawing areas at sizes from one pixel to larger than any screen: each command draws what
// its figure and the field's bound say, with no error box, no crash and no sanitizer report.

#include "Answering.h"
#include "FormFixture.h"
#include "Helpers.h"
#include "PageControl.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"

#include "figures/Dragon.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QSignalBlocker>

#include <climits>
#include <memory>
#include <optional>

namespace {

enum class TFigurePage { Sierpinski, Tree, Dragon };

// The fields of the three pages, in one place, as a command reads them.
struct TFields {
    std::int32_t SierpinskiAge = 1;
    figures::TTreeFields Tree;
    std::int32_t DragonAge = 1;
};

// What a field reads after Text was put into it: the number it spells, held to the field's
// bound, or 0 for anything else; a bounded field holds anything past its bound at the bound.
std::int32_t Reads(const QString& Text, std::optional<std::int64_t> Min, std::optional<std::int64_t> Max)
{
    bool Ok = false;
    const qlonglong Number = Text.toLongLong(&Ok);
    const bool Whole = Ok && !Text.contains(' ') && !Text.isEmpty();
    if (Whole && Max && Number > *Max)
        return static_cast<std::int32_t>(*Max);
    if (Whole && Min && Number < *Min)
        return static_cast<std::int32_t>(*Min);
    if (!Whole || Number < INT32_MIN || Number > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(Number);
}

struct TFieldInfo {
    TFigurePage Figure;
    std::optional<std::int64_t> Min, Max;
    std::int32_t TFields::*Plain = nullptr;           // a field of its own
    std::int32_t figures::TTreeFields::*Tree = nullptr;  // or one of the tree's
};

TFieldInfo InfoOf(const QString& Field)
{
    using F = figures::TTreeFields;
    if (Field == "SpinEdit1")
        return {TFigurePage::Sierpinski, {}, {}, &TFields::SierpinskiAge};
    if (Field == "SpinEdit2")
        return {TFigurePage::Tree, {}, figures::TreeAgeMax, nullptr, &F::Age};
    if (Field == "SpinEdit3")
        return {TFigurePage::Tree, {}, {}, nullptr, &F::LeftAngle};
    if (Field == "SpinEdit4")
        return {TFigurePage::Tree, {}, {}, nullptr, &F::RightAngle};
    if (Field == "SpinEdit5")
        return {TFigurePage::Tree, {}, figures::TreeRndMax, nullptr, &F::RND};
    if (Field == "SpinEdit7")
        return {TFigurePage::Tree, figures::TreeHeightMin, figures::TreeHeightMax, nullptr, &F::Height};
    return {TFigurePage::Dragon, {}, figures::DragonAgeMax, &TFields::DragonAge};
}

// The picture a press draws, the tree with the page's random sequence where it was before it.
QImage ExpectedPicture(TFigurePage Figure, const TFields& Fields, QSize Size, figures::TTreeState Tree)
{
    return Expected(Size, [&](figures::TRasterCanvas& Canvas, int W, int H) {
        switch (Figure) {
        case TFigurePage::Sierpinski: {
            figures::TSierpinskiState Levels;
            figures::RunSierpinski(Canvas, W, H, Fields.SierpinskiAge, Levels);
            break;
        }
        case TFigurePage::Tree:
            figures::RunTree(Canvas, W, H, Fields.Tree, Tree);
            break;
        case TFigurePage::Dragon:
            figures::RunDragon(Canvas, W, H, Fields.DragonAge);
            break;
        }
    });
}

}  // namespace

class TExtremeInputTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    TPaintBox* AreaOf(TFigurePage Figure) const
    {
        return Figure == TFigurePage::Sierpinski ? FForm->Image1 : Figure == TFigurePage::Tree ? FForm->Image2 : FForm->Image3;
    }
    TSpeedButton* ButtonOf(TFigurePage Figure) const
    {
        return Figure == TFigurePage::Sierpinski ? FForm->SpeedButton1
               : Figure == TFigurePage::Tree     ? FForm->SpeedButton2
                                             : FForm->SpeedButton3;
    }
    QWidget* PageOf(TFigurePage Figure) const
    {
        return Figure == TFigurePage::Sierpinski ? FForm->TabSheet1 : Figure == TFigurePage::Tree ? FForm->TabSheet2 : FForm->TabSheet3;
    }

    // Puts Text into a field as a paste would, then presses the page's button, and checks the
    // area against the core's own picture, drawn from the random sequence where the press found it.
    void PressWith(TFigurePage Figure, const QList<std::pair<QString, QString>>& Texts)
    {
        FForm->PageControl1->SetActivePage(PageOf(Figure));
        TFields Fields;
        for (const auto& [Field, Text] : Texts) {
            const TFieldInfo Info = InfoOf(Field);
            auto* Edit = FForm->findChild<TSpinEdit*>(Field);
            QVERIFY(Edit);
            const QList<TErrorBox> Boxes = AnsweringErrors([&] { Edit->SetText(Text); });
            QVERIFY2(Boxes.isEmpty(), qPrintable(Boxes.value(0).Text));
            const std::int32_t Value = Reads(Text, Info.Min, Info.Max);
            QCOMPARE(Edit->Value(), Value);
            if (Info.Plain)
                Fields.*Info.Plain = Value;
            else
                Fields.Tree.*Info.Tree = Value;
        }
        AreaOf(Figure)->WaitForDrawing();
        const figures::TTreeState Before = FForm->TreeState();
        const QList<TErrorBox> Boxes = AnsweringErrors([&] { QTest::mouseClick(ButtonOf(Figure), Qt::LeftButton); });
        QVERIFY2(Boxes.isEmpty(), qPrintable(Boxes.value(0).Text));
        TPaintBox* Area = AreaOf(Figure);
        const QSize Size = Area->size().expandedTo(QSize(0, 0));
        RF_COMPARE_PICTURES(Area->size().isEmpty() ? QImage() : Shown(Area),
                            Size.isEmpty() ? QImage() : ExpectedPicture(Figure, Fields, Size, Before));
    }

private slots:
    void init()
    {
        // No drawing is shown before a test waits for it.
        OpenForm(HeldFrames);
    }

    void cleanup() { FForm.reset(); }

    void EveryFieldAtEveryExtreme_data()
    {
        QTest::addColumn<QString>("Field");
        QTest::addColumn<QString>("Text");
        const QStringList Fields = {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5", "SpinEdit7", "SpinEdit6"};
        for (const QString& Field : Fields) {
            QStringList Texts = {"2147483647", "-2147483648", "0", "-1", "1", "99999999999", "-99999999999",
                                 "abc", "", "-", "+", "1,5", "1.5", " 7"};
            const TFieldInfo Info = InfoOf(Field);
            for (const auto& Bound : {Info.Min, Info.Max})
                if (Bound)
                    Texts << QString::number(*Bound) << QString::number(*Bound + (Bound == Info.Max ? 1 : -1));
            for (const QString& Text : Texts)
                QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(Field, Text))) << Field << Text;
        }
    }
    void EveryFieldAtEveryExtreme()
    {
        QFETCH(QString, Field);
        QFETCH(QString, Text);
        PressWith(InfoOf(Field).Figure, {{Field, Text}});
    }

    // The deepest tree with every other field at the far end of its range at once.
    void TheDeepestTreeAtTheFarEndsOfItsFields_data()
    {
        QTest::addColumn<QString>("Left");
        QTest::addColumn<QString>("Right");
        QTest::addColumn<QString>("Rnd");
        QTest::addColumn<QString>("Height");
        const QString Rnd = QString::number(figures::TreeRndMax);
        const QString High = QString::number(figures::TreeHeightMax), Low = QString::number(figures::TreeHeightMin);
        QTest::newRow("widest jitter, tallest") << "25" << "25" << Rnd << High;
        QTest::newRow("widest jitter, hanging") << "25" << "25" << Rnd << Low;
        QTest::newRow("extreme angles") << "2147483647" << "-2147483648" << Rnd << High;
        QTest::newRow("no jitter, one-pixel trunk") << "1" << "2" << "0" << "1";
    }
    void TheDeepestTreeAtTheFarEndsOfItsFields()
    {
        QFETCH(QString, Left);
        QFETCH(QString, Right);
        QFETCH(QString, Rnd);
        QFETCH(QString, Height);
        // Age goes in last: its change draws too, and the press after it is the one compared.
        PressWith(TFigurePage::Tree, {{"SpinEdit3", Left}, {"SpinEdit4", Right}, {"SpinEdit5", Rnd},
                                  {"SpinEdit7", Height}, {"SpinEdit2", QString::number(figures::TreeAgeMax)}});
    }

    void EveryFigureOnAreasFromOnePixelToBeyondAnyScreen_data()
    {
        QTest::addColumn<int>("Figure");
        QTest::addColumn<QSize>("Window");
        const QList<std::pair<const char*, QSize>> Sizes = {
            {"smallest window", QSize(1, 1)}, {"one pixel high", QSize(400, 27)}, {"narrow", QSize(90, 506)},
            {"designed", QSize(717, 506)}, {"beyond any screen", QSize(7800, 4400)}};
        for (const auto& [Name, Size] : Sizes) {
            QTest::newRow(qPrintable(QStringLiteral("Sierpinski, %1").arg(Name))) << int(TFigurePage::Sierpinski) << Size;
            QTest::newRow(qPrintable(QStringLiteral("tree, %1").arg(Name))) << int(TFigurePage::Tree) << Size;
            QTest::newRow(qPrintable(QStringLiteral("dragon, %1").arg(Name))) << int(TFigurePage::Dragon) << Size;
        }
    }
    void EveryFigureOnAreasFromOnePixelToBeyondAnyScreen()
    {
        QFETCH(int, Figure);
        QFETCH(QSize, Window);
        // The window may not go below what its controls need; the area is whatever is left.
        FForm->resize(Window);
        QApplication::processEvents();
        const auto Which = static_cast<TFigurePage>(Figure);
        const QString Age = Which == TFigurePage::Sierpinski ? "12" : Which == TFigurePage::Tree ? "14" : "20";
        const QString Field = Which == TFigurePage::Sierpinski ? "SpinEdit1" : Which == TFigurePage::Tree ? "SpinEdit2" : "SpinEdit6";
        QList<std::pair<QString, QString>> Texts;
        if (Which == TFigurePage::Tree)
            Texts.append(std::make_pair(QString("SpinEdit5"), QString("10")));
        Texts.append(std::make_pair(Field, Age));
        PressWith(Which, Texts);
    }
};

RF_TEST_MAIN(TExtremeInputTests)
#include "ExtremeInputTests.moc"
