#pragma once
#include <QComboBox>
#include <QPointer>

class QKeyEvent;

namespace vdb {
class DataSet;
}

namespace vandrel {

// The owner and table/view boxes: an editable combo over a lookup list that takes typed
// text in upper case and tells the window what the user does with it, as separate
// signals (focus in and out, drop-down shown and closed, a choice, a key press).
//
// closedUp(modified) comes after the choice of the closing drop-down has been applied;
// in a box that drops its list down while typing, Enter takes the list's match for the
// typed text (the row of that name, else the first that begins with it) before it;
// modified is true when the user changed the text (typing or choosing) since the box
// last took the focus or last closed its drop-down. A choice from the type-ahead list
// (the rows matching the typed text) closes up the same way, by mouse or by Enter.
//
// With a data set as its lookup table the list is one field of the data set's rows,
// read again whenever the data set opens or closes (the box keeps its text), and a
// choice makes the chosen row the data set's current one before chosen() is told.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    // Typed text becomes upper case (the default: dictionary names are); off, the text
    // stays as typed (business terms, application names).
    void setUpperCase(bool on);
    bool isUpperCase() const { return m_upperCase; }

    // The lookup table and its lookup field; null ends the lookup (the list empties).
    void setLookupTable(vdb::DataSet *dataSet, const QString &field);
    vdb::DataSet *lookupTable() const;

    // Shows a text without choosing a row and without marking the box modified (the
    // set-value of the lookup field); the list's row of that text becomes the box's own.
    void setDisplayText(const QString &text);

    bool isDroppedDown() const;
    // Closes the open list with its row `index` chosen and the modified flag off; the
    // close-up follows as for any close.
    void closeWith(int index);

    void showPopup() override;
    void hidePopup() override;

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Typing shows the drop-down (the list filtered to the matching rows) instead of
    // completing the text in place.
    void setDropDownWhileTyping(bool on);
    bool dropDownWhileTyping() const { return m_dropDownWhileTyping; }

    // Incremental matching in the open list, for good: keys typed while the list is open
    // edit the box's text (never the list's own quick search), and the list's current
    // row follows the text: the first row that begins with it, whatever the case, none
    // when no row does. Enter takes that row, or closes the list when none matches;
    // Escape closes it and puts back the text the box had when it opened. The typed text
    // is not completed in the box: the list shows the match.
    void useIncrementalMatching();
    bool incrementalMatching() const { return m_incremental; }

    // Makes the row whose text is the box's text (exactly, letters and their accents in
    // either form) the lookup table's current row, keeping the current one when its text
    // is that; false when no row has it.
    bool locateText();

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
    // The user changed the text by typing (not by a choice or the program).
    void edited();
    // A key released in the box, after the box has handled it.
    void keyReleased(int key);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first row whose text is the text (Qt::MatchFixedString, with or without
    // Qt::MatchCaseSensitive) or begins with it (Qt::MatchStartsWith, any case), -1 for
    // none. Both are compared in one normal form (NFC): a text stored with a combining
    // accent ("Zoe" and U+0308) is found by typing the accented letter ("Zoë"), and the
    // reverse, as the two look the same in the list.
    int rowMatching(const QString &text, Qt::MatchFlags flags) const;
    void keyTyped(const QKeyEvent *key);
    // Enter in a box that drops its list while typing: the row whose text is the typed
    // text, else the first row that begins with it (any case), becomes the box's; with
    // none the text stays as typed.
    void takeTypedMatch();
    static bool isPassingFocus(const QFocusEvent *event);
    void prepareLineEdit();
    void typeAheadChosen();
    void scheduleCloseUp();
    void emitClosedUp();
    void reloadLookupItems();
    void moveLookupTable(int row);
    void showMatchInList(const QString &text);
    // Keys that edit the box's text rather than move in the list.
    static bool editsText(const QKeyEvent &key);
    bool listKeyEvent(QKeyEvent *key);

    QPointer<QObject> m_lookupObject; // the lookup table, forgotten when it goes
    QString m_lookupField;
    bool m_reloading = false;
    bool m_upperCase = true;
    bool m_modified = false;
    bool m_dropDownWhileTyping = false;
    bool m_closeUpPending = false;
    bool m_typeAheadChoice = false; // chosen() told for the type-ahead choice being closed up
    bool m_incremental = false;
    QString m_textAtDropDown; // put back by Escape in incremental matching
};

} // namespace vandrel
