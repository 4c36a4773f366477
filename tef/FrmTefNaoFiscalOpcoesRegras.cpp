/*
 * Picks a list dialog's starting row and turns its closing result into an answer; Item stays -1
 * without OK.
 */
#include "tef/FrmTefNaoFiscalOpcoesRegras.h"

int ItemInicialListaTef(int Quantidade) { return Quantidade > 0 ? 0 : -1; }

EscolhaDialogoTef EscolhaDoDialogoTef(int ModalResult, int ItemSelecionado) {
  EscolhaDialogoTef e;
  e.Voltar = ModalResult == ResultadoVoltarDialogoTef;
  e.Escolheu = ModalResult == ResultadoOkDialogoTef;
  if (e.Escolheu) e.Item = ItemSelecionado;
  return e;
}
