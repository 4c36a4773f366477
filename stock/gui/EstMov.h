#pragma once
// The movement documents screen "Compra e Venda de Produtos" (TEstoqueSaida):
// every typed stock document of the shop, one type at a time, chosen in the type
// combo among those the user's rights offer; the list of its documents, the items
// and financial entries of the focused one, the totals and the percentage
// discount. The screen owns the movement in progress (MovimentoEmCurso) and its
// session, made when it is created; its data module (TEstoqueArq) is made over
// both. The setup of a type comes from the rules (ConfiguraTipo,
// stock/EstMovRegras.h); the form applies it.
//
// Other screens open it through the openers below, after filling the presets
// of its filter panel when they hand it a document. One screen exists at a time.
//
// The buttons whose work belongs to the later parts of the screen (include,
// delete, filter, payment, prints, conversions, fiscal documents ...) are
// installed by name (DefineAcaoMovimento); a button without its work stays
// disabled, unmarked, whatever its right.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/gui/KvForm.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovRegras.h"
#include "stock/gui/ui_EstMov.h"

class TEstoqueSaida;

// The work of a button of the screen, installed by its name. Besides the
// buttons, two steps of the header are installed the same way: "ImFrete" (the
// freight payable offered after a purchase's freight is stored) and
// "RelacaoDevolucaoConsignacao" (the return relation of a consigned sale or a
// rental after its header is posted), and "F3DbgVenda" (the lookup a new
// consignment return opens for its consigned sale).
using AcaoBotaoMovimento = std::function<void(TEstoqueSaida& Tela)>;
void DefineAcaoMovimento(const QString& Botao, AcaoBotaoMovimento Acao);
bool TemAcaoMovimento(const QString& Botao);
// The work installed for that name (empty when none).
AcaoBotaoMovimento AcaoMovimento(const QString& Botao);

// Runs the work installed under the name; false when none is.
bool ExecutaAcaoMovimento(const QString& Botao, TEstoqueSaida& Tela);

// What a caller hands the screen before it is shown.
struct PresetsMovimento {
  QString Numero;      // a document number: the screen opens on that number's type
  QString Recno;       // the record of the document to list
  QString Documento;   // a document number to list (with the type named in Modelo)
  QString Empresa;     // with Documento: the company of that document (none: every company's)
  QString Modelo;      // the combo text of the type to open on
  QStringList Tipos;   // the types offered (none: those of the user's rights)
  QString Selecionado; // the caller's own selection among Tipos
};

class TEstoqueSaida : public TForm, public Ui::TEstoqueSaida, public TelaMovimento {
  Q_OBJECT
public:
  // The session is the program's (SessaoMovimentoDoPrograma) or the one given.
  explicit TEstoqueSaida(QWidget* owner = nullptr);
  explicit TEstoqueSaida(const SessaoMovimento& Sessao, QWidget* owner = nullptr);
  ~TEstoqueSaida() override;

  const SessaoMovimento& Sessao() const { return sessao_; }
  MovimentoEmCurso Movimento;
  std::unique_ptr<TEstoqueArq> Arq;
  // The setup of the type chosen, as applied.
  const ConfiguracaoTipo& TipoAtual() const { return tipo_; }
  // The caller minimised when the screen opened, brought back when it closes.
  QPointer<QWidget> Chamador;

  // A rule run while a key committed the item grid's cell chose the column
  // the clerk goes on in: that key's Enter does not move on from it.
  bool ColunaEscolhidaNaCelula = false;

  // Fills the presets into the filter panel and the type combo.
  void DefinePresets(const PresetsMovimento& P);

  // The setup of the type in the combo, then its list.
  void DefineNota();
  // The screen on the one type a document number names.
  void MontaTelaEspecial(const QString& Numero);
  // The list of the type, ordered by the column Campo.
  void MontaMovimento(const QString& Campo);
  // The percentage discount typed (leaving its edit).
  void DescontoPercentualSaida();

  // TelaMovimento.
  QString Legenda() const override { return Caption(); }
  void DefineLegenda(const QString& Legenda) override { SetCaption(Legenda); }
  void EscreveStatus(const QString& Texto) override;
  void MostraDescontoPercentual(const QString& Texto) override;
  bool ItensVisiveis() const override;
  QString CampoOrdemFinanceiro() const override;
  void VesteFinanceiro() override;
  void VesteItens() override;
  void CancelaEdicao() override;
  void FocaCampo(const QString& Controle, const QString& Coluna) override;
  bool ControleVisivel(const QString& Nome) const override;
  bool ControleHabilitado(const QString& Nome) const override;
  bool ModoItens() const override;
  QString ColunaSelecionada(const QString& Grade) const override;
  bool ObservacaoComFoco() const override;
  QStringList OpcoesColuna(const QString& Grade, const QString& Coluna) const override;
  void SoltaFinanceiro() override;
  void PerguntaVendaConsignada() override;
  void ConsultaItensConsignados() override;
  void CadastraCliente(const QString& Nome, const QString& Empresa) override;
  bool LimiteCredito(const QString& Cliente, const QString& Empresa, Currency Valor) override;
  void RelacaoDevolucaoConsignacao(const QString& Empresa, const QString& Numero) override;
  void PagamentoFrete() override;
  // The item's side windows (grid, kit, batch and serial).
  bool MontaKit(const QString& Empresa, const QString& Numero, const QString& Codigo, const QString& Maquina,
                const QString& Tipo) override;
  std::optional<QList<LinhaGrade>> DistribuiGrade(const ChamadaGrade& Chamada) override;
  QString AbreValidade(const QString& Codigo, const QString& Empresa, const QString& Lote,
                       const QString& TipoNome) override;
  void LancaSeriais(const ItemSerial& Item, TDataSet* Itens) override;

private:
  void FormCreate(QObject* Sender);
  // Ends the workstation's marks (EsvaziaMarcasDaEstacao), as the screen opens and closes.
  void esvaziaMarcas();
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void montaTipos();
  void aplicaControles(const ConfiguracaoTipo& Tipo);
  void vesteCabecalho();
  void vesteGrade(TDBGrid* Grade, TDataSet* Dados, QLabel* Rotulo, int ColunaDestaque);
  void aplicaPresetsNoFiltro();
  void carregaFiguras();
  void ligaBotoes();
  bool validadeComLinhas() const;
  QWidget* controle(const QString& Nome) const;

  SessaoMovimento sessao_;
  ConfiguracaoTipo tipo_;
  PresetsMovimento presets_;
  bool mostrou_ = false;
  bool excluirHabilitado_ = false;
  QString ordemConfigurada_;  // the column of the configured list order
  QString sentidoConfigurado_;
};

// The stock menu's opening: the screen shown without waiting, the caller
// minimised and remembered; an open one is brought forward instead. Under any
// module but the cloud one the workstation's till number is required first.
TEstoqueSaida* AbreMovimentoEstoque(QWidget* Chamador = nullptr);
// The other callers' opening: an open screen is closed first, the presets are
// handed in, and the screen is shown modally in the session given (the
// program's when none).
void AbreMovimentoEstoqueModal(const PresetsMovimento& Presets = {}, QWidget* Chamador = nullptr,
                               const SessaoMovimento* Sessao = nullptr);
// The open screen, if any.
TEstoqueSaida* MovimentoEstoqueAberto();
