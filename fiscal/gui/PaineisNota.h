#pragma once
// What the NF-e and NFC-e screens share of their panels, over the controls both
// forms name alike: the referenced documents' entry panels, the carrier page's
// binding to the transport row, the search in the answer's XML and the selected
// row's fields under the list.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "fiscal/nfce/NFCeFluxo.h"
#include "platform/gui/KvCorGui.h"

namespace paineisnota {

// The key panel's kind: "Nota Fiscal" shows the paper note's fields (model "01"
// proposed), "NF-e" and "CT-e" the key's (the note's fields emptied).
template <class F>
void MudaTipoConhecimento(F* f) {
  const bool papel = f->CbRefTipoConhecimento->currentText() == u"Nota Fiscal";
  for (QWidget* w : {static_cast<QWidget*>(f->LbRefChave), static_cast<QWidget*>(f->EdtRefChaveAcesso),
                     static_cast<QWidget*>(f->ImgPesqChave)})
    w->setVisible(!papel);
  QLineEdit* nota[] = {f->Edtref01serie, f->Edtref01Numero,     f->Edtref01Modelo,
                       f->Edtref01UF,    f->Edtref01MesRefEmis, f->Edtref01CNPJ};
  for (QWidget* w : {static_cast<QWidget*>(f->LbRefSerie), static_cast<QWidget*>(f->LbRefNumero),
                     static_cast<QWidget*>(f->LbRefModelo), static_cast<QWidget*>(f->LbRefUF),
                     static_cast<QWidget*>(f->LbRefMes), static_cast<QWidget*>(f->LbRefCnpj)})
    w->setVisible(papel);
  for (QLineEdit* e : nota) e->setVisible(papel);
  if (papel) {
    f->Edtref01Modelo->setText(QStringLiteral("01"));
    f->EdtRefChaveAcesso->clear();
    f->Edtref01serie->setFocus();
  } else {
    for (QLineEdit* e : nota) e->clear();
    f->EdtRefChaveAcesso->setFocus();
  }
}

// The key or paper note typed on the key panel, and the panel emptied.
template <class R, class F>
R ReferenciaDigitada(F* f) {
  R r;
  const bool papel = f->CbRefTipoConhecimento->currentText() == u"Nota Fiscal";
  r.Tipo = papel ? f->CbRefTipoConhecimento->currentText() : QString();
  r.Chave = f->EdtRefChaveAcesso->text();
  r.Serie = f->Edtref01serie->text();
  r.NumeroNF = f->Edtref01Numero->text();
  r.Modelo = f->Edtref01Modelo->text();
  r.Uf = f->Edtref01UF->text();
  r.MesEmissao = f->Edtref01MesRefEmis->text();
  r.Cnpj = f->Edtref01CNPJ->text();
  return r;
}
template <class F>
void LimpaReferencia(F* f) {
  for (QLineEdit* e : {f->EdtRefChaveAcesso, f->Edtref01serie, f->Edtref01Numero, f->Edtref01Modelo, f->Edtref01UF,
                       f->Edtref01MesRefEmis, f->Edtref01CNPJ})
    e->clear();
}

// The producer note typed on its panel, and the panel emptied.
template <class R, class F>
R ProdutorDigitado(F* f) {
  R r;
  r.Tipo = QStringLiteral("Produtor");
  r.Serie = f->EdtRefNFPSerie->text();
  r.NumeroNF = f->EdtRefNFPnNF->text();
  r.Modelo = f->ComboRefNFPModelo->currentText().left(2);
  r.Uf = f->ComboRefNFPUF->currentText();
  r.MesEmissao = f->EdtRefNFPAAMM->text();
  r.Ie = f->CheckRefNFPIsento->isChecked() ? QStringLiteral("ISENTO") : f->EdtRefNFPIE->text();
  r.Cnpj = f->EdtRefNFPCNPJ->text();
  return r;
}
template <class F>
void LimpaProdutor(F* f) {
  for (QLineEdit* e : {f->EdtRefNFPSerie, f->EdtRefNFPnNF, f->EdtRefNFPAAMM, f->EdtRefNFPIE, f->EdtRefNFPCNPJ})
    e->clear();
}
// An exempt producer: the state registration closed and grey.
template <class F>
void MudaProdutorIsento(F* f) {
  const bool isento = f->CheckRefNFPIsento->isChecked();
  f->EdtRefNFPIE->setEnabled(!isento);
  kv::DefineCorControle(f->EdtRefNFPIE, isento ? clGray : clWindow);
}

// The coupons' panel: by period (its dates) or typed (ECF "001" proposed), model "2C".
template <class F>
void MudaInclusaoCupom(F* f) {
  const bool manual = f->CbTipoIncCupom->currentIndex() == 1;
  for (QWidget* w : {static_cast<QWidget*>(f->LbCupomInicio), static_cast<QWidget*>(f->DocumentoInicio),
                     static_cast<QWidget*>(f->LbCupomFim), static_cast<QWidget*>(f->DocumentoFim)})
    w->setVisible(!manual);
  for (QWidget* w : {static_cast<QWidget*>(f->LbCupomEcf), static_cast<QWidget*>(f->EdtNumEcf),
                     static_cast<QWidget*>(f->LbCupomCoo), static_cast<QWidget*>(f->EdtNumCOO)})
    w->setVisible(manual);
  if (manual) f->EdtNumEcf->setText(QStringLiteral("001"));
  f->CbModeloCupom->setCurrentText(QStringLiteral("2C"));
}

// The carrier page and the transport row: the edits "Db" + column (the quantity
// DbQuantidade); a form without an edit for a column leaves it.
template <class F>
QLineEdit* EdicaoTransporte(F* f, const char* coluna) {
  const QString n = QString::fromLatin1(coluna);
  return f->template findChild<QLineEdit*>(n == u"TransQtde" ? QStringLiteral("DbQuantidade") : QStringLiteral("Db") + n);
}
template <class F>
void TransporteParaTela(F* f, const nfcetela::Transporte& t) {
  for (const auto& [nome, campo] : nfcetela::CamposTransporte())
    if (QLineEdit* e = EdicaoTransporte(f, nome)) e->setText(t.*campo);
}
template <class F>
void TransporteDaTela(F* f, nfcetela::Transporte& t) {
  for (const auto& [nome, campo] : nfcetela::CamposTransporte())
    if (QLineEdit* e = EdicaoTransporte(f, nome)) t.*campo = e->text();
}
// The carriers' names (a blank first), the current one kept, without change events.
inline void PreencheTransportadoras(QComboBox* c, const QStringList& nomes, const QString& atual) {
  c->blockSignals(true);
  c->clear();
  c->addItem(QString());
  c->addItems(nomes);
  c->setCurrentText(atual);
  c->blockSignals(false);
}

// The text searched in the answer's XML, from the top again when not found below.
inline void ProcuraNoXml(const QString& texto, QPlainTextEdit* xml) {
  if (texto.isEmpty() || xml->find(texto)) return;
  xml->moveCursor(QTextCursor::Start);
  xml->find(texto);
}

// The selected row's company, key and environment under the list.
template <class F>
void MostraLinha(F* f, const nfcetela::LinhaRegistro& l) {
  f->DbEmpresa->setText(l.Empresa);
  f->DbDanfe->setText(l.Danfe);
  f->DbAmbiente->setText(l.Ambiente);
}

}  // namespace paineisnota
