#include "app/MessageBoxes.h"
#include "app/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The delete confirmation, as the program shows it after loading Qt's texts
// at start-up: its buttons speak Chinese, not "Yes" and "No".
TEST(QtTranslations, YesNoBoxShowsChineseButtons) {
    const QtTranslations texts;
    ASSERT_TRUE(texts.missing().isEmpty()) << texts.missing().join(' ').toStdString();

    QString yes;
    QString no;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return; // not shown yet
        answer.stop();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    answer.start(10);
    EXPECT_FALSE(messageBoxes::askYesNo(nullptr, QStringLiteral("确实要删除吗?")));
    EXPECT_EQ(yes, QStringLiteral("是(&Y)"));
    EXPECT_EQ(no, QStringLiteral("否(&N)"));
}

TEST(QtTranslations, TextsAreRemovedWithTheObject) {
    { const QtTranslations texts; }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}
