// What typing a size in the information window's boxes answers: the two boxes' texts (the other one
// kept to the picture's aspect ratio) and, when both are whole numbers of at least 1, the figures of
// that size (megapixels, print sizes, aspect ratio).
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

struct TypedSizeFigures
{
    Q_GADGET
    QML_VALUE_TYPE(typedSizeFigures)
    // The boxes were worked out (false without a view model).
    Q_PROPERTY(bool answered MEMBER answered FINAL)
    Q_PROPERTY(QString width MEMBER width FINAL)
    Q_PROPERTY(QString height MEMBER height FINAL)
    // The size is a whole number of pixels each way: the figures below belong to it.
    Q_PROPERTY(bool hasFigures MEMBER hasFigures FINAL)
    Q_PROPERTY(QString sizeMp MEMBER sizeMp FINAL)
    Q_PROPERTY(QString printSizeCm MEMBER printSizeCm FINAL)
    Q_PROPERTY(QString printSizeInch MEMBER printSizeInch FINAL)
    Q_PROPERTY(QString aspectRatio MEMBER aspectRatio FINAL)

public:
    bool answered = false;
    QString width;
    QString height;
    bool hasFigures = false;
    QString sizeMp;
    QString printSizeCm;
    QString printSizeInch;
    QString aspectRatio;
};

} // namespace mervane::ui
