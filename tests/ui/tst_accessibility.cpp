// What a screen reader says for each control, read through Qt's own
// accessibility interfaces (the same ones its accessibility bus bridge
// publishes; tests/e2e/accessible_names.sh reads them over the bus itself).

#include "ui_test_support.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSet>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

class TestAccessibility : public WindowTest {
    Q_OBJECT

private slots:
    void namesAndDescriptions_data();
    void namesAndDescriptions();
    void fieldNamesFollowTheirLabels_data();
    void fieldNamesFollowTheirLabels();
    void everyFieldHasItsOwnName();
    void windowListsNoDecoration();

private:
    QAccessibleInterface* accessibleOf(const QString& objectName) const;
};

QAccessibleInterface* TestAccessibility::accessibleOf(const QString& objectName) const {
    QWidget* widget = objectName == m_form->objectName() ? static_cast<QWidget*>(m_form.get())
                                                         : m_form->findChild<QWidget*>(objectName);
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

void TestAccessibility::namesAndDescriptions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // A top-level window is a window to a screen reader, not a bare filler.
    QTest::newRow("window") << "Form1" << int(QAccessible::Window)
                            << "Estimativa da entrada de ar no motor"
                            << "";
    QTest::newRow("Calcular") << "Button1" << int(QAccessible::Button) << "Calcular"
                              << "";
    QTest::newRow("Fechar") << "Button2" << int(QAccessible::Button) << "Fechar"
                            << "";
    QTest::newRow("speed") << "Edit1" << int(QAccessible::EditableText)
                           << "Velocidade em km/h na subida"
                           << "";
    QTest::newRow("power") << "Edit2" << int(QAccessible::EditableText) << "Potência do moto em HP"
                           << "";
    QTest::newRow("inlet area") << "Edit3" << int(QAccessible::EditableText)
                                << "Área de entrada de ar"
                                << "Área necessária para a entrada de ar, em cm2";
    QTest::newRow("two inlets")
        << "Edit4" << int(QAccessible::EditableText) << "Medidas de cada uma de duas entradas"
        << "Largura e altura de cada uma de duas entradas de ar iguais, em cm";
    QTest::newRow("outlet") << "Edit5" << int(QAccessible::EditableText) << "Área de saída de ar"
                            << "Área necessária para a saída de ar, em cm2, e os lados de um "
                               "retângulo dessa área, em cm";
}

void TestAccessibility::namesAndDescriptions() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface* accessible = accessibleOf(control);
    QVERIFY(accessible != nullptr);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void TestAccessibility::fieldNamesFollowTheirLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("speed") << "Edit1"
                           << "Label1";
    QTest::newRow("power") << "Edit2"
                           << "Label2";
}

// A caption changed in the layout must not leave the field's name behind.
void TestAccessibility::fieldNamesFollowTheirLabels() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    QAccessibleInterface* accessible = accessibleOf(field);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), m_form->findChild<QLabel*>(label)->text());
}

void TestAccessibility::everyFieldHasItsOwnName() {
    QSet<QString> names;
    for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}) {
        QAccessibleInterface* accessible = accessibleOf(field);
        QVERIFY(accessible != nullptr);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), field);
        names.insert(name);
    }
    QCOMPARE(names.size(), 5);
}

// The bevel, a frame with no name, was once a stop for a screen reader; so
// would the square between the scroll bars be. Every child the window lists
// is a control with a name, or a scroll bar.
void TestAccessibility::windowListsNoDecoration() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
    QVERIFY(window != nullptr);
    QCOMPARE(window->childCount(), 13);
    for (int index = 0; index < window->childCount(); ++index) {
        QAccessibleInterface* child = window->child(index);
        QVERIFY(child != nullptr);
        QCOMPARE(window->indexOfChild(child), index);
        QVERIFY(child->object() != m_form->Bevel1);
        if (child->role() != QAccessible::ScrollBar) {
            QVERIFY2(!child->text(QAccessible::Name).isEmpty(),
                     qPrintable(child->object()->objectName()));
        }
    }
}

AIRINTAKE_UI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
