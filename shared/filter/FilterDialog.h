#pragma once
#include "filter/FilterItems.h"

#include <QDialog>
#include <memory>

class QListWidgetItem;

namespace Ui {
class TfrmFilterDialog;
}

namespace vfilter {

// The modal dialog in which the user states search criteria on the fields of a
// statement, one field at a time. It edits a working copy of the criteria and hands
// the copy back only on OK.
//
// Each entry of the field list carries its field and, when the field has one, its
// criterion in the working copy.
class TfrmFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFilterDialog(QWidget *parent = nullptr);
    ~TfrmFilterDialog() override;

    // Shows the dialog for the fields and criteria; on OK the criteria receive the
    // edited copy and the result is true, otherwise they are untouched.
    bool Execute(TDCFieldDescs &fields, TDCFilterDescs &criteria);

    bool Alphabetic() const { return m_alphabetic; }
    bool SingleTable() const { return m_singleTable; }
    int CurrentIndex() const { return m_currentIndex; }
    // The working copy while Execute runs, nullptr otherwise.
    const TDCFilterDescs *Filters() const { return m_filters.get(); }
    QString FieldCaption(const TDCFieldDesc &field) const;

private slots:
    void lstFieldsClick();
    void cbxSearchTypeChange();
    void tsFieldsTypeChange(int tab);
    void rbAlphabeticClick();
    void rbLogicalClick();
    void btnOkClick();
    void btnSummaryClick();
    void Button2Click();

private:
    enum Tab { AllTab = 0, SearchedTab = 1 };

    void FormCreate();
    void CheckSingleTable();
    void FillFieldList(bool searchedOnly);
    void FillOperations(bool stringField);
    void EnableEditors();
    void SelectFirstField();
    void FieldChanged();
    void ShowFilter(int position);
    void StoreCurrentFilter();
    void RemoveFilter(int position);
    void SetAlphabetic(bool value);

    void addEntry(TDCFieldDesc *field, TDCFilterDesc *criterion);
    TDCFieldDesc *entryField(int position) const;
    TDCFilterDesc *entryFilter(int position) const;
    void setEntryFilter(int position, TDCFilterDesc *criterion);
    int selectedOperation() const;
    void setMasks(FilterFieldType type);
    void setEditorColour(QWidget *editor, bool enabled);
    bool onSearchedTab() const;

    std::unique_ptr<Ui::TfrmFilterDialog> ui;
    bool m_alphabetic = false;
    TDCFieldDescs *m_fieldDescs = nullptr;
    std::unique_ptr<TDCFilterDescs> m_filters;
    bool m_singleTable = false;
    int m_currentIndex = -1;
};

} // namespace vfilter
