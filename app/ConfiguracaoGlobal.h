#pragma once
// The global settings screen "Configuração Global" (TConfiguracaoGlobal): the
// network-wide settings every workstation shares and this workstation's own,
// found through the navigation tree; option trees switched by double click;
// saved by BtSalvar or Alt+S. The controls carry, as dynamic properties, the
// dataset and column they edit ("campo"), the list that fills them ("lista") and
// their fixed choices ("escolhas"); the form binds them and applies the rules of
// app/ConfiguracaoGlobalRegras.h.
#include <QHash>
#include <QPointer>
#include <memory>

#include "app/ui_ConfiguracaoGlobal.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class QLabel;
class QRadioButton;
class TDBImage;
class QSerialPort;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TConfiguracaoGlobal : public TForm, public Ui::TConfiguracaoGlobal {
  Q_OBJECT
public:
  explicit TConfiguracaoGlobal(QWidget* owner = nullptr);
  ~TConfiguracaoGlobal() override;

  // The caller's picture to refresh with the company logo on close (none: nullptr).
  void MontaTela(QLabel* Imagem);

  // The datasets, by the names the controls give them.
  TZQuery ConfigGeral, ConfigVeltrane, ConfigGourmet, ConfigProducao, ConfigCalimo, ConfigSardeno, ConfigOficina,
      Contador, ConfigMaq, ConfigSped, ImpressaoTipo, ConfigPelimar, ConfigSindicato, ConfigPet, ConfigTablet, MigraTxt;
  TZQuery* Dataset(const QString& Nome);

  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void AbrirArquivos();
  void treeChange(QTreeWidgetItem* No);
  void ComboPaginaChange(const QString& Pagina);
  void PgConfigChange(QWidget* Pagina);
  void KeyPress(QObject* Sender, QChar& Key);
  void LimpaCombo(QObject* Sender, int& Key, TShiftState Shift);
  void GravarConfigClick(QObject* Sender);
  void SaidaClick(QObject* Sender);
  void TreeClick(QTreeWidget* Arvore, QTreeWidgetItem* No);
  int MontaTreeGlobal(QTreeWidget* Arvore);
  void BuscaEnter();
  void CbBalancaChange(const QString& Modelo, bool AplicaPadrao);
  void CxCfBtRestauraBalancaClick(QObject* Sender);
  void CxCfBtTestarLeitorClick(QObject* Sender);
  void LeitorRecebe();
  void TestarSomClick(bool Pesavel);
  void BtLogoClick(QObject* Sender);
  void DelClick(QObject* Sender);
  void LogoJPGClick(TDBImage* Imagem);
  // The clinic's logo: a bitmap of at most 300 x 150 written at once to
  // ArquivoLogoClinica and shown.
  void ImagemClick();
  static QString ArquivoLogoClinica();
  void PageControl4Change();
  void EscolheIcone(int Botao);
  void LimparBotar(int Botao);
  void EscolheExecutavel(int Botao);
  void CarregaBotoes();
  // Leaving an edit that names a register checks the value typed against it;
  // false when it was refused (the setting cleared and the user told).
  bool SaidaDbEdit(QWidget* Controle);
  // A lookup button: the chosen value goes into its edit's setting.
  void CapturaClick(const QString& Botao);
  void AtividadeEscolhida(const QString& Atividade);
  void ExcluirAtividadeClick(QObject* Sender);
  void HistoricoClick(const QString& Coluna, int Escolha);
  // Print layouts and conversions of the movement documents.
  void ImpressaoConversaoShow();
  // The paper lists of the till and of the dispatch with their active extra forms.
  void FormulariosNosPapeis();
  void TipoMovimentacaoClick();
  void TipoListaClickCheck(bool Impressao, QListWidgetItem* Item);
  // Switches one entry of a list column of a settings row (read under lock) and
  // stores the list on the screen's dataset of that row.
  void gravaLista(TZQuery& Consulta, const QString& Tabela, const QString& Coluna, const QStringList& Catalogo,
                  const QString& Entrada, bool Habilitada, QStringList& Gravados);
  // The text-file import's layouts: the register chosen, its columns ticked
  // from its stored layout, the entry's values in the two edits, "&Salvar".
  void MigraTxtShow();
  void LxArquivoClick();
  void CkCampoClickCheck();
  void GravarImportacaoClick(QObject* Sender);
  // Extra print forms.
  void ImpressaoExtraShow();
  void BtImpExtraIncluirClick(QObject* Sender);
  void BtImpExtraSalvarClick(QObject* Sender);
  void BtImpExtraExcluirClick(QObject* Sender);
  // Enter in the extra print forms' grid: the next column; from the last, the
  // row is saved and the first column taken again.
  void GradeImpressaoEnter();
  // The workshop's print layouts, written at once.
  void OficinaImpressaoShow();
  void CkImpClickCheck(QListWidgetItem* Item);
  // Workshop page: the kind of workshop and its pictures; a click writes the kind at once.
  void OficinaShow();
  void TipoOficinaClick();
  // "Escolher pasta" of the pet clinic (exam photos) and of Pelimar (contracts).
  void EscolhePastaClick(bool Pelimar);
  // The counter picture of the restaurant's workstation, shown in the viewer.
  void ImBalcaoClick();
  // Contract models.
  void ContratoShow();
  void ClienteShow();
  // The workstation number chooser, opened from the number's label.
  void NumeroMaquinaClick();
  void ClausulaAlterada(int Modelo);
  void EdClienteContratoEnter(int Modelo);
  void FonteContratoClick(int Modelo);
  void PreviewContratoClick(int Modelo);
  QTextEdit* EditorContrato(int Modelo) const;

  // The reader test's port (open while the test runs).
  QSerialPort* PortaLeitor() const { return porta_.get(); }

private:
  // The workshop front-and-back logo as "\bmp\logoverso.bmp" with its JPG copy.
  // Empty when written (or no logo), else what was not written and why.
  QString gravaLogoVerso();
  void carregaLogoClinica();
  void ligaControles();
  void mostraTitulos();
  void mostraSenhaMestre();
  void ligaLinhaMaquina();
  void ligaSegredos(TZQuery* So);
  void mostraAtividades();
  void mostraHistoricos();
  QList<QPair<QString, QList<QRadioButton*>>> botoesHistorico() const;
  void preencheListas(QWidget* Raiz, bool SoImpressoras);
  void mostraErro(const QString& Texto, QWidget* Foco);
  bool confereRegistrosAlterados();
  void mostraPaginaDoControle(QWidget* Controle);
  QStringList formulariosAtivos(const QString& Modulo);
  TDataSource* fonte(const QString& Nome);

  QPointer<QLabel> imagemChamador_;
  QPointer<TForm> assistente_;  // the assistant window minimised while the screen is open
  QPointer<QTreeWidget> arvoreAtual_;
  // The text-import layout of the register shown, as read: a save writes only
  // what its user changed since.
  QString layoutTxtLido_;
  bool lendoArvore_ = false;     // a tree is being read (the window answers between its rows)
  bool buscaPendente_ = false;   // a search asked meanwhile, run once the tree is whole
  QHash<QString, TDataSource*> fontes_;
  std::vector<std::unique_ptr<TDataSource>> donoFontes_;
  std::unique_ptr<QSerialPort> porta_;
  QString recebido_;
  bool incluindoImpressao_ = false;
  bool montandoListas_ = false;
  QStringList gravaImpressao_;  // the print layouts enabled, as read from the settings and changed here
  QStringList gravaConversao_;  // the conversions enabled, likewise
  bool mostrandoClausulas_ = false;
  // The country and currency symbol the price names were last saved with.
  QString paisGravado_, simboloGravado_;
};

// Opens the screen as the utilities menu does: logs it, shows it modally and,
// when a setting changed, reloads the settings.
void AbreConfiguracaoGlobal(QLabel* Imagem = nullptr);
