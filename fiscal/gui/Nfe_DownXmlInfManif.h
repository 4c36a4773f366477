#pragma once
// " Gerenciamento de NFe destinadas ao destinatário": the notes addressed to one
// company, fetched from the distribution service, the recipient's events, the
// filter, and the note handed to the purchase entry. The rules are
// nfemanifesto (fiscal/nfe); the form only wires.
#include <memory>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/gui/ui_Nfe_DownXmlInfManif.h"
#include "fiscal/nfe/NfeManifesto.h"
#include "platform/gui/KvForm.h"
#include "stock/EstMovSessao.h"

class TFormNfe_DownXmlManifestada : public TForm, public Ui::TFormNfe_DownXmlManifestada {
  Q_OBJECT
public:
  TFormNfe_DownXmlManifestada(const SessaoMovimento& Sessao, const QString& Empresa, QWidget* owner = nullptr);

  void BtnRefreshListaManifestoClick(QObject* Sender);
  void btManifestoClick(QObject* Sender);
  void BtSigaManifestarClick(QObject* Sender);
  void BtnFiltroClick(QObject* Sender);
  void BtnSigaFiltroClick(QObject* Sender);
  void BtSigaCapturaEntradaClick(QObject* Sender);
  // "Visualizar danfe": the current row's XML in the report preview; a row without XML is told.
  void btnVisualizarNfeClick(QObject* Sender);

  // The list shown, the row of recno Recno current again (the first when none).
  void MostraLista(const QList<nfemanifesto::LinhaManifesto>& Linhas, const QString& Recno = QString());
  const nfemanifesto::LinhaManifesto* LinhaAtual() const;

  QString ArquivoCompra;  // the note handed to the purchase entry

private:
  QString recnoAtual() const;
  SessaoMovimento sessao_;
  nfemanifesto::EmpresaManifesto empresa_;
  TKvNFe comp_;
  QList<nfemanifesto::LinhaManifesto> linhas_;
};

// Installs the window as MostrarNFeDestinadas.
void InstalaJanelaManifesto();
