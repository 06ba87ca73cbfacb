// The About box: the laboratory exercise and the institution that runs it, shown once at start-up.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include "platform/window.h"

class TAboutDlg : public platform::Form {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Label5;  // institution
    QLabel* Label1;  // department, first line
    QLabel* Label3;  // department, second line
    QLabel* Label6;  // faculty
    platform::Button* OKBtn;
    QGroupBox* GroupBox1;
    QLabel* Label2;

    // The area inside the box's frame, at its designed size, on which the controls stand.
    QWidget* client() const { return m_client; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateForm();

    QWidget* m_client;
};
