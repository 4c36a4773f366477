#pragma once
// The product register "Cadastro de Estoque" (TEstoqueCadastro): the product
// list as an editable grid over the product data module's dataset, the detail
// tabs of the product in focus below it, and the toolbar that includes, alters,
// saves, cancels and deletes on the dataset of the active tab.
//
// The screen creates the product data module (products/EstDb.h) and hands it
// the view of itself the module's rules need (TelaEstoque) and the stock
// routines they call; the module lives exactly as long as the screen. One
// screen is open at a time (EstoqueCadastro); AbreCadastroEstoque brings it up
// or opens a new one.
//
// The rules without widgets are in products/EstCadRegras.h.
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/gui/KvForm.h"
#include "products/EstDb.h"
#include "products/gui/ui_EstCad.h"

class TEstoqueCadastro : public TForm, public Ui::TEstoqueCadastro, public TelaEstoque {
  Q_OBJECT
public:
  explicit TEstoqueCadastro(QWidget* owner = nullptr);
  ~TEstoqueCadastro() override;

  // The product data module; it lives as long as the screen.
  std::unique_ptr<TEstoqueArquivos> Arquivos;
  // The dataset the include, delete and cancel act on: the product list, or the
  // dataset of the detail tab in front.
  TDataSet* TabelaAtiva = nullptr;
  // The column that orders a filtered list, and the grid column whose title is
  // highlighted.
  QString ColunaOrdem = QStringLiteral("Codigo");
  int ColunaDestaque = 1;
  // The number of products of the register (the caption's count).
  int Contagem = 0;
  // Import mode: the caller opens the record in edit, edits need no
  // confirmation and leaving with a pending edit asks first.
  bool ModoImportacao = false;
  // The window brought back to the front, maximised, when the screen goes.
  QPointer<TForm> JanelaRetorno;

  void FormCreate(QObject* Sender);
  void AssimilaConfiguracao();
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormDestroy(QObject* Sender);

  // ---- Toolbar
  void BtIncluirClick(QObject* Sender);
  void BtAlterarClick(QObject* Sender);
  void BtGravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void SairClick(QObject* Sender);
  void BtCalendarioClick(QObject* Sender);
  void BtCalculadoraClick(QObject* Sender);

  // ---- The product grid's focus
  void DbgEstoqueEnter(QObject* Sender);
  void DbgEstoqueExit(QObject* Sender);

  // ---- What the data module asks of the screen
  bool BotaoLiberado(const QString& Botao) const override;
  bool FiltroAtivo() const override;
  QString CondicaoFiltro() const override;
  QWidget* Controle(const QString& Nome) const override;
  bool DigitandoNaLista() const override;
  void Foca(const QString& Nome) override;
  void SelecionaColuna(const QString& Grade, const QString& Campo) override;
  void EscreveStatus(int Painel, const QString& Texto) override;
  QString PaginaAtual() const override;
  // The tab change: the active dataset and the detail of the tab in front;
  // related units and hourly prices save the product first.
  void PaginaChange() override;
  void ColocaImagem(int Numero) override;
  void Ocupado(bool Sim) override;
  void MostraPagina(const QString& Pagina) override;
  QStringList EmpresasListadas() const override;
  bool EmpresaBaixaVisivel() const override;
  bool EdicaoDaTela() const override;
  bool Habilitada() const override;
  int MudaContagem(int Delta) override;
  void EscreveTitulo(const QString& Titulo) override;

private:
  // The validations of the product fields by the user's rights and settings;
  // after every open of the list.
  void aplicaRegrasDosCampos();
  void mostraAbas();
  void ligaControles();
  void desligaControles();
  TDataSet* dadosDaAba(int Dados);
  QStringList nomesPrecos_;
  int paginaAnterior_ = 0;
  int tagAlterar_ = 0;
  bool mudandoPagina_ = false;
};

// The open register (nullptr when none is open).
extern TEstoqueCadastro* EstoqueCadastro;

// Opens the product register: an open one comes to the front maximised,
// otherwise a new one is created and shown without waiting. JanelaRetorno (the
// menu's main form, which the caller minimises) comes back to the front when
// the register goes.
void AbreCadastroEstoque(TForm* JanelaRetorno = nullptr);
