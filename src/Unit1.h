#pragma once
// The main window: its components, their stored layout and wiring, and its handlers.

#include "toolkit/Vcl.h"

class TForm1 : public TForm {
public:
    // Plain samples of each kind.
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TImage* Image1 = nullptr;
    // Samples driven by code.
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button2 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TMemo* Memo2 = nullptr;
    TImage* Image2 = nullptr;
    // Value controls.
    TTrackBar* TrackBar1 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TGauge* Gauge1 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    // The source-text viewer and its switch.
    TMemo* Memo3 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    // Animation clocks.
    TTimer* Timer1 = nullptr;
    TTimer* Timer2 = nullptr;
    TTimer* Timer3 = nullptr;

    void TrackBar1Change(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void FormCreate(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void RadioButton4Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void Image2Click(TObject* Sender);
    void SpinEdit1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Label2Click(TObject* Sender);
    void Edit2Click(TObject* Sender);
    void GroupBox2Click(TObject* Sender);
    void Memo2Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);

    // Loads the stored layout and wires the events; FormCreate runs after this.
    explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;

// Draws the open frame and the caption on the first image.
void DrawImageFrame();
