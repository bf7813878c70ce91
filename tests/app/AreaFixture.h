#pragma once

#include "PaintBox.h"
#include "Panel.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

// A drawing area alone on a panel, inside a one-pixel frame as a page holds it, shown afresh
// for each test.
class TAreaFixture {
protected:
    std::unique_ptr<TPanel> FPanel;
    TPaintBox* FBox = nullptr;

    void OpenArea()
    {
        FPanel = std::make_unique<TPanel>();
        auto* Layout = new QVBoxLayout(FPanel.get());
        Layout->setContentsMargins(1, 1, 1, 1);
        FBox = new TPaintBox(FPanel.get());
        Layout->addWidget(FBox);
        FPanel->resize(202, 152);
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
    }
};
