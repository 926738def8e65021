#pragma once
// The search tree's components as generated from SearchTree.ui, for tests
// (TfrmSearchTree::form()).
#include "ui_SearchTree.h"
#include "SearchTree.h"
