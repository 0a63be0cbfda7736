#pragma once
// Every picture the windows show, by file name, with the code that draws it.

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

struct TPicture {
    QString name; // file name under resources/pictures/; ".jpg" ones are written as JPEG
    std::function<QImage()> draw;
};

using TCatalogue = std::vector<TPicture>;

void AddWindowPictures(TCatalogue& catalogue);
void AddButtonPictures(TCatalogue& catalogue);
