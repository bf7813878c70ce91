/*
 * Drives a TSpinEdit the way a user does, with key presses, pastes, mouse clicks and the wheel,
 * and checks its text, value, Changed signals, beeps and tips. For every test function, and for
 * every row of a table, init builds a new window and field and cleanup deletes them, so text and
 * bounds do not carry over. The field's beep is replaced by a counter. Two things do outlive a
 * test: the clipboard, which pasting overwrites, and the tip duration, which is set once for the
 * whole class.
 */
#include "BriefTip.h"
#include "SpinEdit.h"
#include "TestMain.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>

#include <limits>
#include <memory>

namespace {

// QTest checks that a value streamed into a row has the type of its column. std::int32_t is an int
// here, so both limits fit the int columns without a cast.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// A table's mark for a field without that bound.
constexpr qint64 NoBound = std::numeric_limits<qint64>::min();

}  // namespace

// Each private slot is a test, apart from initTestCase, init and cleanup, which QTest calls around
// them, and the slots ending in _data, which fill the table for their namesake. A renamed test
// therefore needs its _data slot renamed with it.
class TSpinEditTests : public QObject {
    Q_OBJECT

private:
    // Owns the field through Qt's parent link, so resetting this deletes FField too. The test that
    // moves the field into a panel keeps to this, since the panel is itself a child of the window.
    std::unique_ptr<QWidget> FWindow;
    // Borrowed from FWindow: valid from init to cleanup, and assigned anew for each run.
    TSpinEdit* FField = nullptr;
    // Counts the calls of the beep function that init installs.
    int FBeeps = 0;

    // Replaces the whole text the way a user would: select all and paste.
    void Paste(const QString& Text)
    {
        // Overwrites the clipboard for an empty Text as well, although that case does not paste.
        QApplication::clipboard()->setText(Text);
        // Selecting everything first makes the paste a replacement: "12" followed by Paste("40")
        // gives "40", not "1240".
        QTest::keyClick(FField, Qt::Key_A, Qt::ControlModifier);
        // With an empty Text there is nothing to insert, so Delete removes the selection instead.
        // On a field that is already empty this changes nothing.
        if (Text.isEmpty())
            QTest::keyClick(FField, Qt::Key_Delete);
        else
            QTest::keyClick(FField, Qt::Key_V, Qt::ControlModifier);
    }

    // Types each character as a key press of its own, also those beyond Latin-1.
    void Type(const QString& Text)
    {
        // With one event per character, the field judges each one against the text that the
        // earlier ones left, as it does for a real typist.
        for (const QChar C : Text) {
            // keyClick takes a plain char, so it serves ASCII only. Any other character travels as
            // the event's text, with the code of its capital as the key, which is how Qt numbers
            // letter keys: U+0434 is sent with key 0x0414.
            if (C.unicode() < 0x80)
                QTest::keyClick(FField, C.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, FField, Qt::Key(QChar(C).toUpper().unicode()), QString(C),
                                    Qt::NoModifier);
        }
    }

    // Asks the field's own style where the arrow lies, so that a click lands on it whatever the
    // style's layout. The point is in the field's coordinates, which QTest's mouse functions
    // expect.
    QPoint ArrowCentre(QStyle::SubControl Arrow) const
    {
        QStyleOptionSpinBox Option;
        // Copies the field's present rectangle and layout direction, so the field must have its
        // final geometry before this is called.
        Option.initFrom(FField);
        Option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                             QStyle::SC_SpinBoxEditField;
        // Both steps are marked as enabled whatever the value, so the option is the same for a
        // field at its bound, whose up arrow one table row clicks.
        Option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        Option.frame = true;
        return FField->style()->subControlRect(QStyle::CC_SpinBox, &Option, Arrow, FField).center();
    }

private slots:
    // A tip stays up for as long as a test looks at it; ATipGoesAfterItsDuration shows it go.
    void initTestCase() { TBriefTip::SetDuration(std::chrono::hours(1)); }

    // The order matters: a widget gets the keyboard focus only in a window that is shown and
    // active, and the key tests need that focus.
    void init()
    {
        FWindow = std::make_unique<QWidget>();
        FWindow->resize(200, 100);
        FField = new TSpinEdit(FWindow.get());
        // The field covers rows 32 to 53 of a window 100 high, which leaves 46 rows under it.
        FField->setGeometry(0, 32, 65, 22);
        // The lambda keeps a pointer to this test object. That is sound because cleanup destroys
        // the field while the object lives on.
        FField->SetBeep([this] { ++FBeeps; });
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        FField->setFocus();
        // The window system grants focus in its own time, so this polls instead of checking once.
        QTRY_VERIFY(FField->hasFocus());
        // Zeroed last, so that nothing which happened while the window came up is counted. The
        // object is shared by all tests, so the count would otherwise also carry over.
        FBeeps = 0;
    }

    // Deleting the field also cuts its signal connections, among them the lambda of the holding
    // test, which refers to that function's local variables.
    void cleanup() { FWindow.reset(); }

    // The limits are 2^31 - 1 and -2^31. The last row has twelve characters, more than any 32-bit
    // number needs, and still reads as 42: the value decides, not the length.
    void ReadsTheTextAsA32BitNumber_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("Value");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-25" << -25;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("largest") << "2147483647" << Int32Max;
        QTest::newRow("smallest") << "-2147483648" << Int32Min;
        QTest::newRow("negative zero") << "-0" << 0;
        QTest::newRow("leading zeros past ten digits") << "000000000042" << 42;
    }
    // The text is checked along with the value because reading must not tidy it: "007" stays as
    // entered while Value gives 7.
    void ReadsTheTextAsA32BitNumber()
    {
        QFETCH(QString, Text);
        QFETCH(int, Value);
        Paste(Text);
        QCOMPARE(FField->Text(), Text);
        QCOMPARE(FField->Value(), Value);
    }

    // Pasting lets in texts that typing would refuse, such as letters. They stay in the field as
    // they are and only the value falls back to 0, also for 2147483648, which is one more than 32
    // bits hold.
    void ReadsOtherTextsAsZero_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::newRow("empty") << "";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("lone plus") << "+";
        QTest::newRow("decimal separator") << QLocale().decimalPoint();
        QTest::newRow("a fraction") << "1" + QLocale().decimalPoint() + "5";
        QTest::newRow("one past the largest") << "2147483648";
        QTest::newRow("one past the smallest") << "-2147483649";
        QTest::newRow("far beyond 64 bits") << "123456789012345678901234567890";
        QTest::newRow("two signs") << "--5";
        QTest::newRow("sign after the digits") << "5-";
        QTest::newRow("leading space") << " 5";
        QTest::newRow("trailing space") << "5 ";
        QTest::newRow("letters") << "abc";
        QTest::newRow("hexadecimal") << "$10";
        QTest::newRow("digits of another script") << QString::fromUtf8("\u0661\u0662");
    }
    void ReadsOtherTextsAsZero()
    {
        QFETCH(QString, Text);
        // With 12 in the field first, a 0 afterwards must come from reading the second text and
        // not from a fresh field. It also gives the empty row something to delete.
        Paste("12");
        Paste(Text);
        QCOMPARE(FField->Text(), Text);
        QCOMPARE(FField->Value(), 0);
    }

    // The rule looks at the character, not at the text it makes: a sign typed after a digit is
    // accepted, although a text such as "5-" reads as 0. U+0661 is a digit to Unicode, yet it is
    // refused, as only 0 to 9 count.
    void TypingAcceptsOrRefusesACharacter_data()
    {
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<bool>("Accepted");
        for (char Digit = '0'; Digit <= '9'; ++Digit)
            QTest::addRow("digit %c", Digit) << QString(QChar::fromLatin1(Digit)) << true;
        QTest::newRow("plus") << "+" << true;
        QTest::newRow("minus") << "-" << true;
        QTest::newRow("decimal separator") << QLocale().decimalPoint() << true;
        QTest::newRow("small letter") << "a" << false;
        QTest::newRow("capital letter") << "Z" << false;
        QTest::newRow("space") << " " << false;
        QTest::newRow("slash") << "/" << false;
        QTest::newRow("star") << "*" << false;
        QTest::newRow("equals") << "=" << false;
        QTest::newRow("cyrillic letter") << QString::fromUtf8("\u0434") << false;
        QTest::newRow("digit of another script") << QString::fromUtf8("\u0661") << false;
    }
    void TypingAcceptsOrRefusesACharacter()
    {
        QFETCH(QString, Typed);
        QFETCH(bool, Accepted);
        Paste("1");
        // Puts the cursor behind the 1, so that an accepted character is appended and the text is
        // "1" + Typed.
        QTest::keyClick(FField, Qt::Key_End);
        // The spy starts after the paste, whose own change would otherwise be counted.
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        Type(Typed);
        QCOMPARE(FField->Text(), Accepted ? "1" + Typed : QString("1"));
        // The two outcomes exclude each other: an accepted character gives one signal and no beep,
        // a refused one gives a beep and no signal.
        QCOMPARE(FBeeps, Accepted ? 0 : 1);
        QCOMPARE(Changes.count(), Accepted ? 1 : 0);
    }

    // The comma is accepted and kept, though alone it reads as 0. The point is then refused with
    // the one beep, leaving ",".
    void TypingFollowsTheLocalesDecimalSeparator()
    {
        // The locale changes after the field was built, so a separator remembered from
        // construction would fail here.
        FField->setLocale(QLocale(QLocale::German, QLocale::Germany));
        QTest::keyClicks(FField, ",");
        QCOMPARE(FField->Text(), QString(","));
        QCOMPARE(FField->Value(), 0);
        QTest::keyClicks(FField, ".");
        QCOMPARE(FField->Text(), QString(","));
        QCOMPARE(FBeeps, 1);
    }

    // The main key and the keypad key have different codes in Qt, so each needs its row. The
    // column holds an int, which the test casts back to Qt::Key.
    void EnterIsRefusedWithABeep_data()
    {
        QTest::addColumn<int>("Key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void EnterIsRefusedWithABeep()
    {
        QFETCH(int, Key);
        Paste("5");
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        QTest::keyClick(FField, Qt::Key(Key));
        QCOMPARE(FBeeps, 1);
        QCOMPARE(FField->Text(), QString("5"));
        QCOMPARE(Changes.count(), 0);
    }

    // With the cursor at the end of "123", backspace takes the 3 and Delete finds nothing to
    // remove. Such key presses can carry a control character as their text, which must not be
    // treated like a refused letter.
    void ControlKeysEditWithoutABeep_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<QString>("After");
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "12";
        QTest::newRow("escape") << int(Qt::Key_Escape) << "123";
        QTest::newRow("delete at the end") << int(Qt::Key_Delete) << "123";
        QTest::newRow("left") << int(Qt::Key_Left) << "123";
        QTest::newRow("home") << int(Qt::Key_Home) << "123";
    }
    void ControlKeysEditWithoutABeep()
    {
        QFETCH(int, Key);
        QFETCH(QString, After);
        Paste("123");
        QTest::keyClick(FField, Qt::Key_End);
        QTest::keyClick(FField, Qt::Key(Key));
        QCOMPARE(FField->Text(), After);
        QCOMPARE(FBeeps, 0);
    }

    // A step starts from the value, so any text that reads as 0 goes to "1" or "-1", including
    // 2147483648. The result is written plainly: "+5" becomes "6" and "007" becomes "8". At either
    // end of the 32-bit range the step stops instead of wrapping round.
    void TheArrowKeysStepByOne_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("Key");
        QTest::addColumn<QString>("After");
        QTest::newRow("up from one") << "1" << int(Qt::Key_Up) << "2";
        QTest::newRow("down from one") << "1" << int(Qt::Key_Down) << "0";
        QTest::newRow("down below zero") << "0" << int(Qt::Key_Down) << "-1";
        QTest::newRow("up from a sign") << "+5" << int(Qt::Key_Up) << "6";
        QTest::newRow("up from leading zeros") << "007" << int(Qt::Key_Up) << "8";
        QTest::newRow("up from empty") << "" << int(Qt::Key_Up) << "1";
        QTest::newRow("down from empty") << "" << int(Qt::Key_Down) << "-1";
        QTest::newRow("up from a lone minus") << "-" << int(Qt::Key_Up) << "1";
        QTest::newRow("up from letters") << "abc" << int(Qt::Key_Up) << "1";
        QTest::newRow("down from the decimal separator") << QLocale().decimalPoint() << int(Qt::Key_Down) << "-1";
        QTest::newRow("up from beyond 32 bits") << "2147483648" << int(Qt::Key_Up) << "1";
        QTest::newRow("up at the largest") << "2147483647" << int(Qt::Key_Up) << "2147483647";
        QTest::newRow("down from the largest") << "2147483647" << int(Qt::Key_Down) << "2147483646";
        QTest::newRow("down at the smallest") << "-2147483648" << int(Qt::Key_Down) << "-2147483648";
        QTest::newRow("up from the smallest") << "-2147483648" << int(Qt::Key_Up) << "-2147483647";
    }
    void TheArrowKeysStepByOne()
    {
        QFETCH(QString, Text);
        QFETCH(int, Key);
        QFETCH(QString, After);
        Paste(Text);
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        QTest::keyClick(FField, Qt::Key(Key));
        QCOMPARE(FField->Text(), After);
        // Compares texts, not values. No change is expected in the two rows where the value
        // already stands at the end of its range; even there the key does not beep.
        QCOMPARE(Changes.count(), After == Text ? 0 : 1);
        QCOMPARE(FBeeps, 0);
    }

    // Qt's own spin boxes step by ten while Ctrl is held. Here 10 must become 11 with either
    // modifier.
    void ModifiersDoNotEnlargeTheStep_data()
    {
        QTest::addColumn<int>("Modifiers");
        QTest::newRow("control") << int(Qt::ControlModifier);
        QTest::newRow("shift") << int(Qt::ShiftModifier);
    }
    void ModifiersDoNotEnlargeTheStep()
    {
        QFETCH(int, Modifiers);
        Paste("10");
        QTest::keyClick(FField, Qt::Key_Up, Qt::KeyboardModifiers(Modifiers));
        QCOMPARE(FField->Text(), QString("11"));
    }

    // Qt's own spin boxes take ten steps on these keys, so an unchanged 10 shows that they are
    // kept from stepping.
    void OnlyTheArrowKeysStep_data()
    {
        QTest::addColumn<int>("Key");
        QTest::newRow("page up") << int(Qt::Key_PageUp);
        QTest::newRow("page down") << int(Qt::Key_PageDown);
    }
    void OnlyTheArrowKeysStep()
    {
        QFETCH(int, Key);
        Paste("10");
        QTest::keyClick(FField, Qt::Key(Key));
        QCOMPARE(FField->Text(), QString("10"));
    }

    void TheWheelDoesNotStep()
    {
        Paste("10");
        const QPoint Centre = FField->rect().center();
        // 120 is one notch of an ordinary wheel, turned away from the user, which would step a
        // usual spin box up. The event goes straight to the field, so the position of the real
        // pointer does not matter.
        QWheelEvent Wheel(Centre, FField->mapToGlobal(Centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(FField, &Wheel);
        QCOMPARE(FField->Text(), QString("10"));
    }

    void TheArrowButtonsStepByOne_data()
    {
        QTest::addColumn<int>("Arrow");
        QTest::addColumn<QString>("After");
        QTest::newRow("up arrow") << int(QStyle::SC_SpinBoxUp) << "6";
        QTest::newRow("down arrow") << int(QStyle::SC_SpinBoxDown) << "4";
    }
    void TheArrowButtonsStepByOne()
    {
        QFETCH(int, Arrow);
        QFETCH(QString, After);
        Paste("5");
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        // The release follows the press at once, before the repeat of a held arrow can set in, so
        // exactly one change is expected.
        QTest::mouseClick(FField, Qt::LeftButton, Qt::NoModifier, ArrowCentre(QStyle::SubControl(Arrow)));
        QCOMPARE(FField->Text(), After);
        QCOMPARE(Changes.count(), 1);
    }

    // The times are lower bounds, with the 5% by which Qt may fire a coarse timer early; a
    // loaded machine only makes the steps later and fewer.
    void HoldingAnArrowRepeatsAfter400AndThenEvery100Milliseconds()
    {
        Paste("5");
        QElapsedTimer Clock;
        QList<qint64> Steps;
        // Notes the time of each step. The lambda uses this function's locals by reference, so the
        // field must not change its text after the function returns; the release below sees to
        // that.
        connect(FField, &TSpinEdit::Changed, this, [&] { Steps << Clock.elapsed(); });
        const QPoint Up = ArrowCentre(QStyle::SC_SpinBoxUp);
        Clock.start();
        QTest::mousePress(FField, Qt::LeftButton, Qt::NoModifier, Up);
        // qWait keeps the event loop running. A plain sleep would hold back the timer events that
        // make the steps.
        QTest::qWait(1500);
        QTest::mouseRelease(FField, Qt::LeftButton, Qt::NoModifier, Up);
        const qsizetype Held = Steps.size();
        // If the repeat still ran after the release, 300 ms would bring about three more steps.
        QTest::qWait(300);
        QCOMPARE(Steps.size(), Held);
        QCOMPARE(FField->Text(), QString::number(5 + Held));
        // The press steps at once, the first repeat comes after 400 ms and the next ones every
        // 100 ms: at most 1 + 1 + 11 steps in 1.5 s. The toolkit's own timing (500 and 150 ms)
        // would give 8; a busy machine may lose a few.
        QVERIFY2(Held >= 10 && Held <= 13, qPrintable(QString::number(Held)));
        for (qsizetype I = 1; I < Held; ++I) {
            const qint64 Earliest = 380 + 95 * (I - 1);
            QVERIFY2(Steps[I] - Steps[0] >= Earliest,
                     qPrintable(QStringLiteral("step %1 came %2 ms after the press").arg(I).arg(Steps[I] - Steps[0])));
        }
    }

    // The count runs through the whole test: two typed digits make 2, Up to 13 makes 3, the paste
    // of 40 makes 4, backspace to 4 makes 5 and undo back to 40 makes 6. Setting the value it
    // already has adds none.
    void EveryChangeOfTheTextIsOneEvent()
    {
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        QTest::keyClicks(FField, "12");
        QCOMPARE(Changes.count(), 2);
        QTest::keyClick(FField, Qt::Key_Up);
        QCOMPARE(Changes.count(), 3);
        Paste("40");
        // Pasting over a selection replaces it in one change.
        QCOMPARE(Changes.count(), 4);
        QTest::keyClick(FField, Qt::Key_Backspace);
        QCOMPARE(Changes.count(), 5);
        QTest::keyClick(FField, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FField->Text(), QString("40"));
        QCOMPARE(Changes.count(), 6);
        FField->SetValue(40);
        QCOMPARE(Changes.count(), 6);
    }

    // Relies on a new field being empty, as do the tests that type into it straight away.
    void BackspaceOnAnEmptyFieldChangesNothing()
    {
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        QTest::keyClick(FField, Qt::Key_Backspace);
        QCOMPARE(Changes.count(), 0);
    }

    // The 3 is within the bound and stays. The 0 makes 30, which is held at 28 within the same
    // change, so two keys give two signals and not three. Up at 28 then changes nothing and sends
    // nothing.
    void AnUpperBoundHoldsTypedAndSteppedValues()
    {
        FField->SetMaxValue(28);
        QSignalSpy Changes(FField, &TSpinEdit::Changed);
        QTest::keyClicks(FField, "3");
        QCOMPARE(FField->Text(), QString("3"));
        QTest::keyClicks(FField, "0");
        QCOMPARE(FField->Text(), QString("28"));
        QCOMPARE(FField->Value(), 28);
        QCOMPARE(Changes.count(), 2);
        QTest::keyClick(FField, Qt::Key_Up);
        QCOMPARE(FField->Text(), QString("28"));
        QCOMPARE(Changes.count(), 2);
        QTest::keyClick(FField, Qt::Key_Down);
        QCOMPARE(FField->Text(), QString("27"));
        // Below the upper bound there is no limit.
        Paste("-2147483648");
        QCOMPARE(FField->Value(), Int32Min);
    }

    // The bound has to work on the number as entered, before it is narrowed to 32 bits. Otherwise
    // 99999999999999 would count as 0, which lies inside the bounds, and would be left standing. A
    // text that is no number is not touched by the bounds.
    void ABoundHoldsNumbersBeyond32Bits_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Shown");
        QTest::newRow("above the upper bound") << "99999999999999" << "1000";
        QTest::newRow("below the lower bound") << "-99999999999999" << "-1000";
        QTest::newRow("inside") << "-999" << "-999";
        QTest::newRow("not a number") << "abc" << "abc";
    }
    void ABoundHoldsNumbersBeyond32Bits()
    {
        QFETCH(QString, Text);
        QFETCH(QString, Shown);
        FField->SetMinValue(-1000);
        FField->SetMaxValue(1000);
        Paste(Text);
        QCOMPARE(FField->Text(), Shown);
    }

    // On the way to -11 the field holds "-" and "-1", which must both be left alone or the number
    // could not be typed. Only the last 1 goes below -10 and is held. Upwards there is no limit.
    void ALowerBoundHoldsTypedAndSteppedValues()
    {
        FField->SetMinValue(-10);
        QTest::keyClicks(FField, "-11");
        QCOMPARE(FField->Text(), QString("-10"));
        QTest::keyClick(FField, Qt::Key_Down);
        QCOMPARE(FField->Text(), QString("-10"));
        Paste("2147483647");
        QCOMPARE(FField->Value(), Int32Max);
    }

    void TheTooltipNamesTheRange_data()
    {
        // The bounds are 64 bits wide here so that NoBound, the smallest qint64, cannot be
        // mistaken for a bound the field could have.
        QTest::addColumn<qint64>("Min");
        QTest::addColumn<qint64>("Max");
        QTest::addColumn<QString>("Tip");
        QTest::newRow("an upper bound") << NoBound << qint64(24) << "Accepts numbers up to 24";
        QTest::newRow("both bounds") << qint64(-1000000) << qint64(1000000) << "Accepts -1,000,000 to 1,000,000";
        QTest::newRow("a lower bound") << qint64(-5) << NoBound << "Accepts numbers from -5";
        QTest::newRow("no bound") << NoBound << NoBound << "";
    }
    void TheTooltipNamesTheRange()
    {
        QFETCH(qint64, Min);
        QFETCH(qint64, Max);
        QFETCH(QString, Tip);
        // The bounds are set one after the other, so the second call must bring the tip up to date
        // with both.
        if (Min != NoBound)
            FField->SetMinValue(static_cast<std::int32_t>(Min));
        if (Max != NoBound)
            FField->SetMaxValue(static_cast<std::int32_t>(Max));
        QCOMPARE(FField->toolTip(), Tip);
    }

    void TheTooltipSaysTheMeaningAboveTheRange_data()
    {
        QTest::addColumn<qint64>("Max");
        QTest::addColumn<QString>("Tip");
        QTest::newRow("capped") << qint64(24) << "Depth, in generations\nAccepts numbers up to 24";
        QTest::newRow("no bound") << NoBound << "Depth, in generations";
    }
    void TheTooltipSaysTheMeaningAboveTheRange()
    {
        QFETCH(qint64, Max);
        QFETCH(QString, Tip);
        // The meaning comes first and the bound second, so setting a bound must keep the line that
        // is already there.
        FField->SetMeaning("Depth, in generations");
        if (Max != NoBound)
            FField->SetMaxValue(static_cast<std::int32_t>(Max));
        QCOMPARE(FField->toolTip(), Tip);
    }

    // In a panel as narrow as the field, the tip about a held value wraps to the panel's width
    // and stays inside it: below the field, or above it where the panel ends below the field.
    void TheHeldTipKeepsToTheFieldsPanel_data()
    {
        // The panel is 200 high and the field 22. At 32 the field ends at 54 and leaves 146 rows
        // for the tip; at 176 it ends at 198 and leaves 2.
        QTest::addColumn<int>("FieldTop");
        QTest::addColumn<bool>("Below");
        QTest::newRow("room below") << 32 << true;
        QTest::newRow("at the panel's foot") << 176 << false;
    }
    void TheHeldTipKeepsToTheFieldsPanel()
    {
        QFETCH(int, FieldTop);
        QFETCH(bool, Below);
        auto* Panel = new QWidget(FWindow.get());
        // The panel reaches beyond the window, which is only 100 high, so the limits that count
        // here are the panel's and not the window's.
        Panel->setGeometry(10, 0, 65, 200);
        // setParent hides a widget and moves it to the new parent's corner. Geometry, visibility
        // and focus must therefore all be set again before any key is sent.
        FField->setParent(Panel);
        FField->setGeometry(0, FieldTop, 65, 22);
        Panel->show();
        FField->show();
        FField->setFocus();
        QTRY_VERIFY(FField->hasFocus());
        FField->SetMaxValue(1000000);
        Paste("2000000");
        // The tip is found by its object name among the field's descendants, so renaming the label
        // breaks the tip tests.
        auto* Shown = FField->findChild<QLabel*>("HeldTip");
        QVERIFY(Shown && Shown->isVisible());
        // Both rectangles are in screen coordinates, to match the geometry of a tip that is a
        // window of its own.
        const QRect Room(Panel->mapToGlobal(QPoint(0, 0)), Panel->size());
        const QRect Field(FField->mapToGlobal(QPoint(0, 0)), FField->size());
        QVERIFY(Room.contains(Shown->geometry()));
        QVERIFY(!Shown->geometry().intersects(Field));
        // The panel is exactly as wide as the field, so a tip inside the one and clear of the
        // other can only be above or below. Not below therefore means above.
        QCOMPARE(Shown->geometry().top() > Field.bottom(), Below);
        // Being taller than the field's 22 pixels is the sign that the text was wrapped.
        QVERIFY(Shown->height() > Field.height());
    }

    // Action: "type X", "paste X", "Up", "Down", "up arrow".
    void ATipSaysForAMomentThatAValueIsHeld_data()
    {
        // From must lie within the bounds, or entering it would already raise a tip. An empty Tip
        // means that none may show: arriving exactly at the bound is not being held, and the end
        // of the 32-bit range is not a bound.
        QTest::addColumn<qint64>("Min");
        QTest::addColumn<qint64>("Max");
        QTest::addColumn<QString>("From");
        QTest::addColumn<QString>("Action");
        QTest::addColumn<QString>("Tip");
        const QString Largest24 = "Held at 24, the largest this field accepts";
        QTest::newRow("typed past the upper bound") << NoBound << qint64(24) << "2" << "type 5" << Largest24;
        QTest::newRow("pasted far beyond 32 bits") << NoBound << qint64(1000000) << "" << "paste 99999999999999"
                                                   << "Held at 1,000,000, the largest this field accepts";
        QTest::newRow("pasted below the lower bound") << qint64(-1000000) << qint64(1000000) << "" << "paste -2000000"
                                                      << "Held at -1,000,000, the smallest this field accepts";
        QTest::newRow("Up at the upper bound") << NoBound << qint64(24) << "24" << "Up" << Largest24;
        QTest::newRow("the up arrow at the upper bound") << NoBound << qint64(24) << "24" << "up arrow" << Largest24;
        QTest::newRow("Down at the lower bound") << qint64(-10) << NoBound << "-10" << "Down"
                                                 << "Held at -10, the smallest this field accepts";
        QTest::newRow("a step onto the bound") << NoBound << qint64(24) << "23" << "Up" << "";
        QTest::newRow("typed up to the bound") << NoBound << qint64(24) << "2" << "type 4" << "";
        QTest::newRow("the 32-bit end of a field without bounds") << NoBound << NoBound << "2147483647" << "Up" << "";
    }
    void ATipSaysForAMomentThatAValueIsHeld()
    {
        QFETCH(qint64, Min);
        QFETCH(qint64, Max);
        QFETCH(QString, From);
        QFETCH(QString, Action);
        QFETCH(QString, Tip);
        if (Min != NoBound)
            FField->SetMinValue(static_cast<std::int32_t>(Min));
        if (Max != NoBound)
            FField->SetMaxValue(static_cast<std::int32_t>(Max));
        Paste(From);
        // Typed digits must follow From: "2" and then 5 make 25, one more than the bound of 24.
        QTest::keyClick(FField, Qt::Key_End);
        // mid(5) and mid(6) skip the verb with its blank. The last branch takes any other action
        // for "up arrow", so a new action needs a branch before it.
        if (Action.startsWith("type "))
            QTest::keyClicks(FField, Action.mid(5));
        else if (Action.startsWith("paste "))
            Paste(Action.mid(6));
        else if (Action == "Up")
            QTest::keyClick(FField, Qt::Key_Up);
        else if (Action == "Down")
            QTest::keyClick(FField, Qt::Key_Down);
        else
            // Pressed and released: the tip outlives the release.
            QTest::mouseClick(FField, Qt::LeftButton, Qt::NoModifier, ArrowCentre(QStyle::SC_SpinBoxUp));
        auto* Shown = FField->findChild<QLabel*>("HeldTip");
        if (Tip.isEmpty()) {
            // No tip can mean that the label was never made or that it is hidden; both are
            // accepted.
            QVERIFY(!Shown || !Shown->isVisible());
            return;
        }
        QVERIFY(Shown);
        // Lets pending events and timers run, so that a tip which one of them would close is gone
        // before the check.
        QTest::qWait(100);
        QVERIFY(Shown->isVisible());
        QCOMPARE(Shown->text(), Tip);
        QVERIFY(Shown->geometry().top() >= FField->mapToGlobal(QPoint(0, FField->height())).y());
    }

    // The tip goes by itself once its time is up, and not before.
    void ATipGoesAfterItsDuration()
    {
        // Must be set before the tip is raised, as the test times that one showing.
        TBriefTip::SetDuration(std::chrono::milliseconds(200));
        FField->SetMaxValue(24);
        Paste("2");
        QTest::keyClick(FField, Qt::Key_End);
        QElapsedTimer Clock;
        // Started before the key that raises the tip, so the measured time covers the tip's whole
        // life and cannot come out too short.
        Clock.start();
        QTest::keyClicks(FField, "5");
        auto* Shown = FField->findChild<QLabel*>("HeldTip");
        QVERIFY(Shown && Shown->isVisible());
        // The generous limit is for a loaded machine. Only the lower bound on the time is checked
        // closely.
        QTRY_VERIFY_WITH_TIMEOUT(!Shown->isVisible(), 5000);
        // Less the 5% by which Qt may fire a coarse timer early.
        QVERIFY2(Clock.elapsed() >= 190, qPrintable(QString::number(Clock.elapsed())));
        // Back to the hour that initTestCase chose, since that slot does not run again before the
        // next test.
        TBriefTip::SetDuration(std::chrono::hours(1));
    }
};

// Expands to a main that sets the arithmetic mode, then creates the application object and then
// runs the class, so widgets can be made in init. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
RF_TEST_MAIN(TSpinEditTests)
#include "SpinEditTests.moc"
