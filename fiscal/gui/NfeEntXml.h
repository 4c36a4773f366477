#pragma once
// "Entrada de nota pelo Xml - mod. 55": the buying company and the supplier's XML
// (a file, or downloaded by its access key), how the items find their products
// and three options, then "Executar" posts the purchase
// (nfeentrada::LancaCompraXml, fiscal/nfe). The form only wires.
#include "fiscal/gui/ui_NfeEntXml.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "platform/gui/KvForm.h"
#include "stock/EstMovSessao.h"

class TNotaEntradaXml : public TForm, public Ui::TNotaEntradaXml {
  Q_OBJECT
public:
  explicit TNotaEntradaXml(const SessaoMovimento& Sessao, QWidget* owner = nullptr);

  // Shows the window modally over the caller (minimised meanwhile); the number of
  // the purchase posted, empty when none.
  QString NotaEletronicaCompra(QWidget* Chamador = nullptr);

  void SigaCapturaXmlClick(QObject* Sender);
  void CapturarXMLClick(QObject* Sender);
  void CapturarXmlOnLineClick(QObject* Sender);
  // "Visualizar": an XML chosen as for the capture, its DANFE in the report preview.
  void btnVisualizarNfeClick(QObject* Sender);
  void BtnCapturarXmlCertificadoClick(QObject* Sender);
  void BtnSairChaveAcessoClick(QObject* Sender);
  void BtEditarClick(QObject* Sender);
  void btnManifDestConfOpClick(QObject* Sender);

  nfeentrada::OpcoesCaptura LerDadosTela() const;
  void MostraOpcoes(const nfeentrada::OpcoesCaptura& Opcoes);

  QString Numero;  // the purchase posted

private:
  SessaoMovimento sessao_;
};

// Installs the window as the opener of the purchase entry.
void InstalaJanelaEntradaXml();
