#pragma once
// The version dialog: emblem, title, version and the maker's line.
#include "forms/formdialog.h"

class ver : public forms::FormDialog
{
    Q_OBJECT
public:
    explicit ver(QWidget* parent = nullptr);
};
