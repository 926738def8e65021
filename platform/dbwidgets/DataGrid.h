#pragma once
#include <QColor>
#include <QTableView>

class QToolButton;

namespace vdb {
class DataSet;
}

namespace vandrel {

class DataSetModel;

// The result grid of the programs: a table view over a DataSetModel with
// - rows coloured by their position on screen (counted from 0 below the titles: even
//   rows white, odd rows light yellow), so the colours stay put while the rows scroll;
// - a highlighted (selected) cell drawn in its own font and background colours;
// - clickable title buttons, whole-row selection that can be switched on and off, and an
//   indicator button in the top-left corner;
// - the current row kept in step with the data set's current record.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    // Colours as $BBGGRR numbers.
    static constexpr quint32 EvenRowColor = 0xFFFFFF;
    static constexpr quint32 OddRowColor = 0xC0FFFF;
    static constexpr quint32 HighlightFontColor = 0xC0FF00;
    static constexpr quint32 HighlightBackgroundColor = 0xFF0000;

    struct CellColors {
        QColor background;
        QColor foreground;
    };

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // The grid's own model; bind a data set through it or through setDataSet.
    DataSetModel *dataSetModel() const;
    void setDataSet(vdb::DataSet *dataSet);
    vdb::DataSet *dataSet() const;

    // The first row on screen (-1 when there is none) and a row's position on screen.
    int topRow() const;
    int screenRow(int row) const;
    // The colours a cell is painted with.
    CellColors cellColors(const QModelIndex &index, bool highlighted) const;

    // The font colour of cells that are not highlighted; an invalid colour restores the
    // window-text colour.
    void setFontColor(const QColor &color);
    QColor fontColor() const;

    void setRowSelect(bool on);
    bool rowSelect() const;

    // Title buttons: clicking a column title emits titleButtonClicked.
    void setTitleButtons(bool on);
    bool titleButtons() const;

    // Ends the editing of the current cell, keeping what was typed: a command that reads
    // the values (query by example's Execute) must see the one still being typed.
    void commitEditor();

    // The corner button over the row indicator; the host names it and gives it a hint.
    QToolButton *indicatorButton() const;

    // Sizes every column from the model's display width (characters) and hides the
    // fields marked invisible. Runs by itself when the model resets or a width changes.
    void applyDisplayWidths();
    // Pixels for a width in characters, in the grid's font.
    int pixelsForCharacters(int characters) const;

signals:
    void topRowChanged(int topRow);
    void titleButtonClicked(int column);
    void indicatorButtonClicked();

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void checkTopRow();
    void followDataSetRow(int row);
    void applyDisplayWidth(int column);

    DataSetModel *m_model;
    QToolButton *m_indicator;
    QColor m_fontColor;
    int m_topRow = -1;
    bool m_rowSelect = false;
    bool m_titleButtons = true;
    bool m_syncingRow = false;
};

} // namespace vandrel
