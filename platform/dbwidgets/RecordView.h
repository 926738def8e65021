#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <QScrollArea>

class QAction;
class QLabel;
class QLineEdit;

namespace vandrel {

class DataSetModel;

// The record view panel: the current record's fields, one per line (vertical layout) or
// side by side (horizontal layout), each a title and an edit. Edits go through the model,
// so a query-by-example row is edited the same way. The popup menu switches layouts.
class RecordView : public QScrollArea {
    Q_OBJECT
public:
    enum class LayoutStyle { Vertical, Horizontal };

    explicit RecordView(QWidget *parent = nullptr);
    ~RecordView() override;

    void setModel(DataSetModel *model);
    DataSetModel *model() const;

    void setLayoutStyle(LayoutStyle style);
    LayoutStyle layoutStyle() const;

    // Rebuilds the fields and shows the current record's values.
    void refresh();

    // The font colour of the values; an invalid colour restores the window-text colour.
    void setFontColor(const QColor &color);
    QColor fontColor() const;

    // The model row shown, -1 when none.
    int currentRow() const;
    QLineEdit *editorFor(int column) const;
    QLabel *labelFor(int column) const;

    QAction *verticalLayoutAction() const;
    QAction *horizontalLayoutAction() const;

private:
    void rebuild();
    void showValues();
    void commitEditor(int column);
    void applyFontColor();

    QPointer<DataSetModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    LayoutStyle m_style = LayoutStyle::Vertical;
    QColor m_fontColor;
    QList<QLabel *> m_labels;
    QList<QLineEdit *> m_editors;
    QAction *m_vertical;
    QAction *m_horizontal;
    bool m_showing = false;
};

} // namespace vandrel
