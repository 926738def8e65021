#pragma once
#include <QComboBox>
#include <QPointer>

namespace vdb {
class DataSet;
}

namespace reporting {

// A lookup combo over a data set: its list is one field of the data set's rows, and a
// choice moves the data set's current row. It tells the window what the user does as
// separate signals: the drop-down shown and closed (with whether the text was changed
// since it was shown), the text edited, a key pressed and released.
class DataSetCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataSetCombo(QWidget *parent = nullptr);

    // The lookup table and its field; the list follows the data set's opening and closing.
    void setLookup(vdb::DataSet *dataSet, const QString &field);
    vdb::DataSet *lookupTable() const { return m_dataSet; }

    // Shows a text without choosing a row (the set-value of the lookup field).
    void setDisplayText(const QString &text);
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Closes the open list with a row chosen and the modified flag off.
    void closeWith(int index);
    bool isDroppedDown() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void droppedDown();
    void closedUp(bool modified);
    void changed();
    void keyDown(int key);
    void keyUp(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void reloadItems();
    void choose(int index);

    QPointer<vdb::DataSet> m_dataSet;
    QString m_field;
    bool m_modified = false;
    bool m_reloading = false;
};

} // namespace reporting
