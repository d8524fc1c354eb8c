// Headers nearly every library that draws and every test includes: those of the rules
// libraries and the common widget headers; compiled once per build and reused.
#pragma once

#include "wf_pch_core.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
