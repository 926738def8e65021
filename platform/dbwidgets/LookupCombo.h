#pragma once
#include <QComboBox>

namespace vandrel {

// The owner and table/view boxes: an editable combo over a lookup list that takes typed
// text in upper case and tells the window what the user does with it, as separate
// signals (focus in and out, drop-down shown and closed, a choice, a key press).
//
// closedUp(modified) comes after the choice of the closing drop-down has been applied;
// modified is true when the user changed the text (typing or choosing) since the box
// last took the focus or last closed its drop-down. A choice from the type-ahead list
// (the rows matching the typed text) closes up the same way, by mouse or by Enter.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Typing shows the drop-down (the list filtered to the matching rows) instead of
    // completing the text in place.
    void setDropDownWhileTyping(bool on);
    bool dropDownWhileTyping() const { return m_dropDownWhileTyping; }

    // Typed text taken in upper case (the default: the dictionary's names are); off for
    // lists of mixed-case names.
    void setUpperCaseInput(bool on);
    bool upperCaseInput() const { return m_upperCaseInput; }

    // The drop-down as a table with titles and grid lines, showing these model columns only.
    void showColumnsInDropDown(const QList<int> &columns);

    // Rows in the drop-down (the list's height).
    static constexpr int DropDownRows = 15;

signals:
    void entered();
    void exited();
    void droppedDown();
    void closedUp(bool modified);
    void chosen();
    void keyPressed(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isPassingFocus(const QFocusEvent *event);
    void prepareLineEdit();
    void typeAheadChosen();
    void scheduleCloseUp();
    void emitClosedUp();

    bool m_modified = false;
    bool m_upperCaseInput = true;
    bool m_dropDownWhileTyping = false;
    bool m_closeUpPending = false;
    bool m_typeAheadChoice = false; // chosen() told for the type-ahead choice being closed up
};

} // namespace vandrel
