#pragma once

#include "goods/card/gtu.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QPushButton;

namespace vask::goods {

// The check list of the GTU groups drawn by hand: rows 21 pixels high, a
// ticked row red with white text. A row toggles when pressed and released
// over the same row.
class TGTUCheckList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 21;

    explicit TGTUCheckList(QWidget *parent = nullptr);

    bool Zaznaczony(int row) const { return m_ticks[size_t(row)]; }
    void Zaznacz(int row, bool on);
    std::array<bool, LiczbaGrupGTU> Zaznaczone() const { return m_ticks; }
    int RowAt(int y) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::array<bool, LiczbaGrupGTU> m_ticks{};
    int m_pressed = -1;
};

// "Grupy towarowo - usługowe": the groups to add to or remove from the
// browser's items. Result 11 "Dodaj grupy", 12 "Usuń grupy", 0 "Zamknij".
class TfPozTowGTU : public QDialog
{
    Q_OBJECT
public:
    static constexpr int WynikDodaj = 11;
    static constexpr int WynikUsun = 12;

    explicit TfPozTowGTU(QWidget *parent = nullptr);

    TGTUCheckList *Lista() const { return m_lista; }
    QPushButton *DodajButton() const { return m_dodaj; }
    QPushButton *UsunButton() const { return m_usun; }
    QPushButton *ZamknijButton() const { return m_zamknij; }

private:
    TGTUCheckList *m_lista = nullptr;
    QPushButton *m_dodaj = nullptr;
    QPushButton *m_usun = nullptr;
    QPushButton *m_zamknij = nullptr;
};

} // namespace vask::goods
