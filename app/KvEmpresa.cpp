/*
 * Offers the group's companies in a modal form and hands the chosen name back through a reference.
 * AtivarEmpresa stores the document's data in the form's fields and fills the list before
 * ShowModal; BtSigaClick reads those fields, has the document switched when there is one, and
 * leaves its answer in escolhida_ for AtivarEmpresa to copy out. Variaveis must exist before a
 * form is built, as its images are read there.
 */
#include "app/KvEmpresa.h"

#include "app/KvEmpresaRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/UntFuncoesGenericasForm.h"

TFrmEscolherEmpresa::TFrmEscolherEmpresa(QWidget* owner) : TForm(owner, QStringLiteral("FrmEscolherEmpresa")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  KeyPreview = true;
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject*) { Close(); };
  FormCreate(this);
}

void TFrmEscolherEmpresa::FormCreate(QObject*) {
  AjustaResolucao(this);
  BtSiga->setIcon(QPixmap::fromImage(Variaveis->NewSiga.Glyph.Picture()));
  BtSaida->setIcon(QPixmap::fromImage(Variaveis->NewSaida.Glyph.Picture()));
  ImTelefoneKelvor->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
}

void TFrmEscolherEmpresa::AtivarEmpresa(const QString& EmpresaDocumento, const QString& EmpresaSugerida,
                                        const QString& Numero, const QString& TabelaCabecalho,
                                        const QString& TabelaDetalhe, QString& EmpresaEscolhida) {
  documento_ = EmpresaDocumento;
  numero_ = Numero;
  cabecalho_ = TabelaCabecalho;
  detalhe_ = TabelaDetalhe;
  // Leaving by BtSaida or Esc only closes the form, so this clearing is what makes the answer
  // empty then.
  escolhida_.clear();
  const QStringList empresas = EmpresasDaEscolha();
  CbNovaEmpresa->clear();
  CbNovaEmpresa->addItems(empresas);
  const int sugerida = empresas.indexOf(EmpresaSugerida);
  if (sugerida >= 0) CbNovaEmpresa->setCurrentIndex(sugerida);
  // With one company the answer is that company, with none an empty text; either way no switch
  // runs, even when Numero is given.
  if (empresas.size() < 2) {
    EmpresaEscolhida = empresas.value(0);
    return;
  }
  ShowModal();
  EmpresaEscolhida = escolhida_;
}

void TFrmEscolherEmpresa::KeyPress(QObject* Sender, QChar& Key) {
  ReiniciaTempoFilme();
  if (Key == QChar(13)) {
    Key = QChar();
    BtSigaClick(Sender);
  } else if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

void TFrmEscolherEmpresa::BtSigaClick(QObject*) {
  escolhida_ = CbNovaEmpresa->currentText();
  if (!numero_.isEmpty()) {
    // The switch runs before the form closes; a non-empty text is its refusal, and clearing
    // escolhida_ keeps the caller from taking the refused company as chosen.
    const QString recusa = TrocaEmpresaDocumento(documento_, escolhida_, numero_, cabecalho_, detalhe_);
    if (!recusa.isEmpty()) {
      escolhida_.clear();
      MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    }
  }
  Close();
}

void InstalaEscolheEmpresa() {
  DefineEscolheEmpresa([](const QString& Documento, const QString& Sugerida, const QString& Numero,
                          const QString& Cabecalho, const QString& Detalhe, QString& Escolhida) {
    TFrmEscolherEmpresa f;
    f.AtivarEmpresa(Documento, Sugerida, Numero, Cabecalho, Detalhe, Escolhida);
  });
}
