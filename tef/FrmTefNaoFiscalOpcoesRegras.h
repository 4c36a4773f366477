#pragma once
// The rules shared by the TEF window's list dialogs (the card menu and the options
// menu): which item starts selected and what the dialog's end answers.

// The modal results the dialogs end with (the platform's values).
constexpr int ResultadoOkDialogoTef = 1;
constexpr int ResultadoVoltarDialogoTef = 4;

// The item selected when the list shows: the first, when there is one (-1 otherwise).
int ItemInicialListaTef(int Quantidade);

// What a list dialog answers its network: OK gives the selected position, the
// retry button asks for the menu again, anything else leaves the answer as it was.
struct EscolhaDialogoTef {
  bool Escolheu = false;
  int Item = -1;
  bool Voltar = false;
};
EscolhaDialogoTef EscolhaDoDialogoTef(int ModalResult, int ItemSelecionado);
