#pragma once
#include <functional>
// The delivery window (TEstoqueEntrega, "Entrega de mercadorias"): the
// deliveries of sold documents in their grid, below them the current
// delivery's assembly rows and, for the current assembly row, its technical
// assistance and factory rows; a toolbar acting on the grid last entered, the
// filter panel of the list. The rules are in stock/EstEntregaRegras.h.
#include <QList>

#include "platform/gui/KvForm.h"
#include "stock/EstEntregaRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/gui/ui_EstEntrega.h"

class TEstoqueEntrega : public TForm, public Ui::TEstoqueEntrega {
  Q_OBJECT
public:
  explicit TEstoqueEntrega(const SessaoMovimento& Sessao, QWidget* owner = nullptr);

  // Keeps the document's company and number, puts them in the filter and
  // shows the window modally.
  void Ativar(const QString& Empresa, const QString& Numero);

  void BtIncluirClick();
  void BtAlterarClick();
  void BtGravarClick();
  void BtCancelarClick();
  void BtExcluirClick();
  void BtFiltroClick();
  void SigaFiltroClick();
  void CancelaFiltroClick();
  void LimparFiltroClick();
  void SaidaFiltroClick();
  void BtImprimirClick();
  void SigaImprimirClick();
  void SaidaImprimirClick();
  // The grid (or its memo) entered: a pending edit saved, its stage current.
  void DbgEnter(entrega::Etapa E);

  entrega::Etapa EtapaAtual() const { return atual_; }
  // Whether the current stage has a row being edited or inserted.
  bool EmEdicao() const { return estado_ != Estado::Navega; }
  // The description of the filter the list was built with.
  QString DescricaoFiltro;

private:
  enum class Estado { Navega, Edita, Inclui };
  QTableWidget* grade(entrega::Etapa E) const;
  QPlainTextEdit* memo(entrega::Etapa E) const;
  entrega::FiltroEntrega filtro() const;
  void preencheEntregas();
  void carregaMontagens();
  void carregaOcorrencias();
  void mostraMontagens();
  void mostraOcorrencias(bool Fabrica);
  void editavel(bool Sim);
  void habilitaBotoes();
  void recusa(const QString& Texto, QWidget* Foco);
  void f3(QTableWidget* Grade);
  void f3Documento(int Coluna);
  void imprimeFormularioMontagem();
  struct AfastaNaPrevia {
    explicit AfastaNaPrevia(TEstoqueEntrega* Tela);
    ~AfastaNaPrevia();
    TEstoqueEntrega* T;
  };
  bool salva();
  void teclaGrade(entrega::Etapa E, QObject* Sender, int& Key, TShiftState Shift);
  int linha(entrega::Etapa E) const;

  SessaoMovimento sessao_;
  QString empresa_, numero_;
  entrega::Etapa atual_ = entrega::Etapa::Entrega;
  Estado estado_ = Estado::Navega;
  bool preenchendo_ = false;
  entrega::ComandoEntrega comando_;
  QList<entrega::LinhaEntrega> entregas_;
  QList<entrega::LinhaMontagem> montagens_;
  QList<entrega::LinhaOcorrencia> manutencoes_, fabricas_;
};

// The movement screen's delivery button: the window over the document's
// company and number (installed with the movement screen's actions).
void InstalaEntregaMovimento();

// The survey button "Pesquisa de satisfação" opens the survey screen, which the
// customer screens install; until then the button stays disabled.
void DefineAberturaPesquisaSatisfacao(std::function<void()> Abertura);

// The assembly form the customer signs (the report kit's TImpMontagem),
// installed by the program; until then "Formulário de montagem" prints nothing.
void DefineImpressaoMontagem(std::function<void(const entrega::FormularioMontagem&, QWidget* Foco)> Impressao);
