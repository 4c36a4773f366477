#pragma once
// The label generator " Geração de Etiqueta para Produto" (TCodigoBarra): the
// workstation's label batch in a grid to correct, add to, expand by serial numbers
// and print through the label layout of the workstation's settings ("Siga"), or the
// layout's test print when the settings screen opened it.
#include <QString>
#include <memory>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "reports/EtiquetaRegras.h"
#include "reports/gui/ui_CodBarra.h"

namespace etiqueta {
struct FormaGenerica;
struct FormaPrecos;
struct FormaFixa;
}  // namespace etiqueta

class TCodigoBarra : public TForm, public Ui::TCodigoBarra {
  Q_OBJECT
public:
  explicit TCodigoBarra(QWidget* owner = nullptr);
  ~TCodigoBarra() override;
  void FormCreate(QObject* Sender);

  // Loads the settings, drops the rows without text, opens the batch and shows the
  // screen modally.
  void MostraCpEtiqueta();
  // "Siga" runs the test print instead of the print run.
  bool ModoTeste = false;

  TZQuery CpEtiqueta;
  TDataSource DsCpEtiqueta{&CpEtiqueta};
  TZQuery CodBar;
  TDataSource DsCodBar{&CodBar};
  // The settings as loaded and the screen's options over them.
  etiqueta::Config ConfigAtual() const;
  void CargaConfiguracaoEtiqueta();

  void BtEtiquetaSigaClick(QObject* Sender);
  void SigaCpTeste();
  void BtEtiquetaIncluirClick(QObject* Sender);
  void BtEtiquetaExcluirClick(QObject* Sender);
  void BtEtiquetaSalvarClick(QObject* Sender);
  void BtEtiquetaLimparClick(QObject* Sender);
  void BtEtiquetaSerialClick(QObject* Sender);
  void BtEtiquetaSaidaClick(QObject* Sender);

private:
  void abreLote(const QString& Ordem = QString());
  void formataTitulos(int Destaque);
  void imprime(etiqueta::Layout L);
  bool numerosConferidos();  // false: a typed size or count refused (told, focused)
  // A template layout: the template registered under the layout's title, over the
  // label data table (pool dataset 1) and the workstation's settings (dataset 2).
  void imprimeFormulario(const etiqueta::Config& C);
  TZConnection* tmp() const;
  TZConnection* rede() const;
  QString lote_, tabela_;
  etiqueta::Config config_;
  std::unique_ptr<etiqueta::FormaGenerica> generica_;
  std::unique_ptr<etiqueta::FormaPrecos> precos_;
  std::unique_ptr<etiqueta::FormaFixa> fixa_;
};

// Opens the generator on the batch its opener left (CodigoFabrica: the opener's
// "Em Função do Código Fábrica"); with Teste, "Siga" runs the test print.
void AbreGeradorEtiquetas(bool CodigoFabrica, bool Teste = false);
// Installs the generator and the label settings as the product register's openers.
void InstalaGeradorEtiquetas();
