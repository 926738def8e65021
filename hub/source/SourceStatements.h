#pragma once
#include <QStringList>

// The dictionary statements behind the workbench's property list and source pane, each
// kept here once, line by line. Every value goes in as a bind variable; no name is ever
// spliced into a statement.
namespace hub::statements {

// Object properties and columns (bind variables object_type, object_owner, object_name;
// the column properties also table_name, the column list table_name and owner).
const QStringList &BasicPropertiesQuery();
const QStringList &SequencePropertiesQuery();
const QStringList &IndexPropertiesQuery();
const QStringList &ConstraintPropertiesQuery();
const QStringList &ColumnPropertiesQuery();
const QStringList &ColumnQuery();

// Source texts (owner, name, type / OWNER, NAME / owner, trigger_name / owner,
// constraint_name).
const QStringList &ProgSourceQuery();
const QStringList &ViewDefQuery();
const QStringList &SnapShotDefQuery();
const QStringList &TriggerSourceQuery();
const QStringList &ConstraintSourceQuery();

// The CREATE scripts generated from the dictionary: rows of a sort key, a section, a
// sequence and a TEXT, in that order (OWNER with TABLE_NAME / INDEX_NAME).
const QStringList &TableScriptQuery();
const QStringList &IndexScriptQuery();

// Compile errors of one object (OWNER, NAME, TYPE).
const QStringList &ErrorsQuery();

} // namespace hub::statements
