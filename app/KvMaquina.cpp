/*
 * Lets the user pick a machine number from two combos or delete a registered one from the grid,
 * leaving the checks and database writes to the rule functions. linhas_ keeps the grid's rows as
 * '|'-joined text, and grid row i is linhas_[i], so abreMaquinas refills both together. Executar
 * stores the run-only flag before the modal loop because BtSigaClick passes it on.
 */
#include "app/KvMaquina.h"

#include "app/KvMaquinaRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"

TFrmEscolherMaquina::TFrmEscolherMaquina(QWidget* owner) : TForm(owner, QStringLiteral("FrmEscolherMaquina")) {
  setupUi(this);
  SetPosition(poScreenCenter);
  CbLetra->addItems(LetrasMaquina());
  CbNumero->addItems(NumerosMaquina());
  // A filled combo selects its first item by itself; cleared, an untouched combo reads as empty
  // text and the rule asks for it instead of registering "a0".
  CbLetra->setCurrentIndex(-1);
  CbNumero->setCurrentIndex(-1);
  BtSiga->SetDefault(true);
  SpeedButton2->ModalResult = mrCancel;
  SpeedButton2->SetCancel(true);
  BtSiga->OnClick = [this](QObject* s) { BtSigaClick(s); };
  BtExcluir->OnClick = [this](QObject* s) { BtExcluirClick(s); };
  connect(DbgGeral, &QTableWidget::currentCellChanged, this, kv::protegido([this](int linha, int, int, int) {
            // Section 4 runs to the end of the text, so a serial containing '|' shows whole; with
            // no current row (-1) value() gives an empty text.
            MemoSerial->setPlainText(linhas_.value(linha).section(u'|', 4));
          }));
  FormCreate(this);
}

void TFrmEscolherMaquina::FormCreate(QObject*) {
  const TVariaveis::TCorPainel& cor = Variaveis->CorSolida;
  for (QLabel* l : {LbLetra, LbNumero, LbAtivadas, LbSerial}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kv::CorQt(cor.Color));
    p.setColor(QPalette::WindowText, kv::CorQt(cor.FontColor));
    l->setPalette(p);
  }
}

void TFrmEscolherMaquina::abreMaquinas() {
  linhas_ = MaquinasAtivadas();
  DbgGeral->setRowCount(int(linhas_.size()));
  for (int i = 0; i < linhas_.size(); ++i)
    for (int c = 0; c < 3; ++c) DbgGeral->setItem(i, c, new QTableWidgetItem(linhas_[i].section(u'|', c, c)));
  if (!linhas_.isEmpty()) DbgGeral->setCurrentCell(0, 0);
}

bool TFrmEscolherMaquina::Executar(const QString& NumeroAtual, bool SoNestaExecucao) {
  soNestaExecucao_ = SoNestaExecucao;
  SetCaption(TituloEscolherMaquina(NumeroAtual));
  abreMaquinas();
  ShowModal();
  return true;
}

void TFrmEscolherMaquina::BtSigaClick(QObject*) {
  const QString letra = CbLetra->currentText();
  const QString digito = CbNumero->currentText();
  const ResultadoMaquina r =
      AtribuiNumeroMaquina(letra, digito, [](const QString& texto) { MostraAlerta(texto); }, soNestaExecucao_);
  if (r == ResultadoMaquina::FaltaNumero) {
    CbNumero->setFocus();
  } else if (r != ResultadoMaquina::Definido) {
    // The form stays open after a refusal, since ModalResult is set only on Definido.
    CbLetra->setFocus();
  } else {
    SetModalResult(mrOk);
  }
}

void TFrmEscolherMaquina::BtExcluirClick(QObject*) {
  const int linha = DbgGeral->currentRow();
  // Without a current row the recno (field 3) is empty, which ExcluiMaquinaAtivada refuses with a
  // message.
  const QString atual = linha >= 0 ? linhas_.value(linha) : QString();
  if (ExcluiMaquinaAtivada(atual.section(u'|', 0, 0), atual.section(u'|', 3, 3))) abreMaquinas();
  DbgGeral->setFocus();
}
