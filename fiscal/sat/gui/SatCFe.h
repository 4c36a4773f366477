#pragma once
// The till's SAT window (TFormSatCFe): one SAT component with its two extract
// layouts, shown as one of its panels: the menu of the device's functions ("Menu
// Sat"), the workstation's SAT configuration ("Configurações Sat") or the work
// panel while a sale's CF-e is issued ("Trabalho Sat"). Every entry point creates a
// new window, which frees itself when closed. While it lives, errors of the program
// are reported as the SAT's ("SAT-ERRO"); the handler before it comes back when it
// closes. The rules are in fiscal/sat (SatConfiguracao, SatCFeVenda).
#include <functional>
#include <memory>

#include "fiscal/sat/KvSAT.h"
#include "fiscal/sat/SatCFeVenda.h"
#include "fiscal/sat/SatConfiguracao.h"
#include "fiscal/sat/SatExtrato.h"
#include "fiscal/sat/SatSerial.h"
#include "fiscal/sat/gui/ui_SatCFe.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvForm.h"

class TFormSatCFe : public TForm, public Ui::TFormSatCFe {
  Q_OBJECT
public:
  explicit TFormSatCFe(QWidget* owner = nullptr);
  ~TFormSatCFe() override;

  TKvSAT KvSAT1;
  ExtratosSat Extratos;
  DispositivoSerialSat DevicePosPrinter;
  QString FEmpresa;
  QString UltimaVenda;  // the workstation's last sale, proposed by the reprint and the cancellation
  bool Trabalhando = false;  // a CF-e is being issued: the window does not close

  void MostrarMenu(const QString& Empresa);
  void MostrarConfiguracao(const QString& Empresa);
  void LerConfiguracao(const QString& Empresa);
  // The configuration the panel holds now.
  ConfiguracaoSat ConfiguracaoDoPainel() const;
  void AplicarConfiguracao(const QString& Empresa = QString());
  void ConfigurarImpressao();
  void HabilitarControlesImpressao();
  // Shows an XML in a read-only view of the window, also written to the program
  // folder as "<view's name>-temp.xml".
  void MostrarXmlNavegador(const QString& Xml, QPlainTextEdit* Navegador);
  // Issues the sale's CF-e on the work panel; closes the window unless the building
  // of the sale data stopped.
  bool EmitirCFe(const QString& Tabela, const QString& Empresa, const QString& Numero,
                 const QString& Registro = QString(), const QString& CpfConsumidor = QString());

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void BtGravarConfigClick(QObject* Sender);
  void btnConfigurarClick(QObject* Sender);
  void bInicializarClick(QObject* Sender);
  void btSerialClick(QObject* Sender);
  void bImpressoraClick(QObject* Sender);
  void SbArqLogClick(QObject* Sender);
  void TratarExcecao(const QString& Mensagem);
  // The device's management functions.
  bool PrepararSat(const QString& MensagemNaoInicializado, const QString& Titulo, bool Mostra = true);
  void btnStatusOperacionalClick(QObject* Sender);
  void ComandoSimples(const QString& Titulo, const QString& NaoInicializado, const std::function<QString()>& Comando);
  void btnAssociarAssinaturaClick(QObject* Sender);
  void btnComunicarCertificadoClick(QObject* Sender);
  void btnConfigurarRedeClick(QObject* Sender);
  void AbrirPainelColeta(const QString& Funcao);
  void ImSigaPanelColetaClick(QObject* Sender);
  void FechaPainelColeta();
  void CbTipoCodigoAtvEmgChange(QObject* Sender);
  void imSigaTrocarCodigoClick(QObject* Sender);
  void ImgContigenciaGerarClick(QObject* Sender);
  QString FFuncaoColeta;

private:
  void mostraPainel(QWidget* painel);
  void aplicaRede();
  kv::ManipuladorErro anterior_;
  ConfiguracaoSat lida_;  // what the panel does not show (kept as read)
};

// Entry points of the till: the utilities' "Administração SAT" (the menu), the sales
// menu's SAT button (the configuration, unless a SAT window is open already), the
// CF-e of a paid sale. Each creates a window that frees itself. The menu proposes the
// workstation's last sale to the reprint and the cancellation.
void AbreMenuSat(const QString& Empresa, const QString& UltimaVenda = QString());
void AbreConfiguracaoSat(const QString& Empresa);
void EmiteCFeVenda(const QString& Empresa, const QString& Numero, const QString& CpfConsumidor);
