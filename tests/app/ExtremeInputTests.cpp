// Every field of every figure page at the extremes of what can be typed into it, and the
// drawing areas at sizes from one pixel to larger than any screen: each command draws what
// its figure and the field's bound say, with no error box, no crash and no sanitizer report.

#include "Answering.h"
#include "FieldNames.h"
#include "FormFixture.h"
#include "Helpers.h"
#include "PageControl.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"

#include "figures/Dragon.h"
#include "figures/Fields.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QSignalBlocker>

#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using figures::TPage;

// The fields of the three pages, as a command reads them: Age on every page, the tree's others.
struct TFields {
    figures::TTreeFields Pages[3] = {{.Age = figures::FieldOf(TPage::Sierpinski, "age").Initial},
                                     {},
                                     {.Age = figures::FieldOf(TPage::Dragon, "age").Initial}};

    figures::TTreeFields& Of(TPage Page) { return Pages[static_cast<int>(Page)]; }
    const figures::TTreeFields& Of(TPage Page) const { return Pages[static_cast<int>(Page)]; }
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

// The entry of the fields table that the window's field of that layout name shows.
const figures::TField& EntryNamed(const QString& Field)
{
    for (const figures::TField& Entry : figures::Fields)
        if (LayoutNameOf(Entry) == Field)
            return Entry;
    throw std::invalid_argument("no field of that layout name");
}

std::optional<std::int64_t> MinOf(const figures::TField& Entry)
{
    return Entry.HasMin() ? std::optional<std::int64_t>(Entry.Min) : std::nullopt;
}

std::optional<std::int64_t> MaxOf(const figures::TField& Entry)
{
    return Entry.HasMax() ? std::optional<std::int64_t>(Entry.Max) : std::nullopt;
}

// The picture a press draws, the tree with the page's random sequence where it was before it.
QImage ExpectedPicture(TPage Figure, const TFields& Fields, QSize Size, figures::TTreeState Tree)
{
    return Expected(Size, [&](figures::TRasterCanvas& Canvas, int W, int H) {
        switch (Figure) {
        case TPage::Sierpinski: {
            figures::TSierpinskiState Levels;
            figures::RunSierpinski(Canvas, W, H, Fields.Of(TPage::Sierpinski).Age, Levels);
            break;
        }
        case TPage::Tree:
            figures::RunTree(Canvas, W, H, Fields.Of(TPage::Tree), Tree);
            break;
        case TPage::Dragon:
            figures::RunDragon(Canvas, W, H, Fields.Of(TPage::Dragon).Age);
            break;
        }
    });
}

}  // namespace

class TExtremeInputTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    TPaintBox* AreaOf(TPage Figure) const
    {
        return Figure == TPage::Sierpinski ? FForm->Image1 : Figure == TPage::Tree ? FForm->Image2 : FForm->Image3;
    }
    TSpeedButton* ButtonOf(TPage Figure) const
    {
        return Figure == TPage::Sierpinski ? FForm->SpeedButton1
               : Figure == TPage::Tree     ? FForm->SpeedButton2
                                           : FForm->SpeedButton3;
    }
    QWidget* PageOf(TPage Figure) const
    {
        return Figure == TPage::Sierpinski ? FForm->TabSheet1 : Figure == TPage::Tree ? FForm->TabSheet2 : FForm->TabSheet3;
    }

    // Puts Text into a field as a paste would, then presses the page's button, and checks the
    // area against the core's own picture, drawn from the random sequence where the press found it.
    void PressWith(TPage Figure, const QList<std::pair<QString, QString>>& Texts)
    {
        FForm->PageControl1->SetActivePage(PageOf(Figure));
        TFields Fields;
        for (const auto& [Field, Text] : Texts) {
            const figures::TField& Entry = EntryNamed(Field);
            auto* Edit = FForm->findChild<TSpinEdit*>(Field);
            QVERIFY(Edit);
            const QList<TErrorBox> Boxes = AnsweringErrors([&] { Edit->SetText(Text); });
            QVERIFY2(Boxes.isEmpty(), qPrintable(Boxes.value(0).Text));
            const std::int32_t Value = Reads(Text, MinOf(Entry), MaxOf(Entry));
            QCOMPARE(Edit->Value(), Value);
            Fields.Of(Entry.Page).*figures::TreeFieldOf(Entry.Option) = Value;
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
        for (const figures::TField& Entry : figures::Fields) {
            const QString Field = LayoutNameOf(Entry);
            QStringList Texts = {"2147483647", "-2147483648", "0", "-1", "1", "99999999999", "-99999999999",
                                 "abc", "", "-", "+", "1,5", "1.5", " 7"};
            const std::optional<std::int64_t> Max = MaxOf(Entry);
            for (const auto& Bound : {MinOf(Entry), Max})
                if (Bound)
                    Texts << QString::number(*Bound) << QString::number(*Bound + (Bound == Max ? 1 : -1));
            for (const QString& Text : Texts)
                QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(Field, Text))) << Field << Text;
        }
    }
    void EveryFieldAtEveryExtreme()
    {
        QFETCH(QString, Field);
        QFETCH(QString, Text);
        PressWith(EntryNamed(Field).Page, {{Field, Text}});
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
        PressWith(TPage::Tree, {{"SpinEdit3", Left}, {"SpinEdit4", Right}, {"SpinEdit5", Rnd},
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
            QTest::newRow(qPrintable(QStringLiteral("Sierpinski, %1").arg(Name))) << int(TPage::Sierpinski) << Size;
            QTest::newRow(qPrintable(QStringLiteral("tree, %1").arg(Name))) << int(TPage::Tree) << Size;
            QTest::newRow(qPrintable(QStringLiteral("dragon, %1").arg(Name))) << int(TPage::Dragon) << Size;
        }
    }
    void EveryFigureOnAreasFromOnePixelToBeyondAnyScreen()
    {
        QFETCH(int, Figure);
        QFETCH(QSize, Window);
        // The window may not go below what its controls need; the area is whatever is left.
        FForm->resize(Window);
        QApplication::processEvents();
        const auto Which = static_cast<TPage>(Figure);
        const QString Age = Which == TPage::Sierpinski ? "12" : Which == TPage::Tree ? "14" : "20";
        const QString Field = Which == TPage::Sierpinski ? "SpinEdit1" : Which == TPage::Tree ? "SpinEdit2" : "SpinEdit6";
        QList<std::pair<QString, QString>> Texts;
        if (Which == TPage::Tree)
            Texts.append(std::make_pair(QString("SpinEdit5"), QString("10")));
        Texts.append(std::make_pair(Field, Age));
        PressWith(Which, Texts);
    }
};

RF_TEST_MAIN(TExtremeInputTests)
#include "ExtremeInputTests.moc"
