#pragma once
// The CT-e screen (TFormCTe, "Conhecimento de tranporte eletrônico"): the
// register of transport bills over danfecte with its command bar, the filter
// panel, and the detail panel that edits one bill's columns and its lists
// (drivers, vehicles, seals, toll vouchers, passages, remarks, collection
// orders, cargo quantities, insurance, the referenced NF-e with their units
// and seals, the downloaders). The screen holds one CT-e session (component,
// settings, DACTE) made when it opens; its buttons call the operations of
// fiscal/cte/CteOperacoes.h with the focused row. The rules are in
// fiscal/ctetela/CTeRegras.h.
#include <QPointer>
#include <array>
#include <memory>

#include "fiscal/ctetela/CTeRegras.h"
#include "fiscal/gui/ui_CTe.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/gui/KvForm.h"

namespace ctetela {
struct SessaoCTe;
}

class TFormCTe : public TForm, public Ui::TFormCTe {
  Q_OBJECT
public:
  explicit TFormCTe(QWidget* owner = nullptr);
  ~TFormCTe() override;

  // The register's dataset and the detail panel's lists.
  ctetela::TConhecimentos Danfe11;
  TDataSource DsDanfe11{&Danfe11};
  std::array<TZQuery, ctetela::QuantasListasCTe> Listas;
  std::array<std::unique_ptr<TDataSource>, ctetela::QuantasListasCTe> FontesListas;
  TZQuery& Lista(ctetela::ListaCTe L) { return Listas[static_cast<size_t>(L)]; }

  // Opens the export's folder in the desktop's file manager.
  std::function<void(const QString& Pasta)> AbrePasta;

  // The documents tab's delete target: the grid its shared buttons act on.
  ctetela::AlvoDocumentos AlvoDocs = ctetela::AlvoDocumentos::Nenhum;

  // ---- Routines other parts call
  void DefinirEmpresa(const QString& Empresa);
  void SaidaGeral();
  void DetalharClick(QObject* Sender);

  // ---- Register
  void FormShow(QObject* Sender);
  void btnIncluirClick(QObject* Sender);
  void btnSalvarDetalheClick(QObject* Sender);
  void ImExcluirClick(QObject* Sender);
  void SelecionarSaidaClick(QObject* Sender);
  void DanfExportarClick(QObject* Sender);
  void FiltroSigaClick(QObject* Sender);
  void CancelaFiltroClick(QObject* Sender);
  void DbgNFEKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  // Reopens the register with the statement it shows.
  void AtualizaRegistro();

  // ---- Detail panel
  void SaidaDetalheClick(QObject* Sender);
  void AbreDocumentos();
  void IncluirDocumentoClick(QObject* Sender);
  void ExcluirDocumentoClick(QObject* Sender);

  // ---- The issuing operations, on the focused bill
  void btnCriarEnviarClick(QObject* Sender);
  void btnImprimirClick(QObject* Sender);
  void btnStatusServClick(QObject* Sender);
  void btnConsultarClick(QObject* Sender);
  void btnCancNFClick(QObject* Sender);
  void EdMotivoCancelamentoChange(QObject* Sender);
  void CancelamentoSigaClick(QObject* Sender);
  void BtnConfigurarClick(QObject* Sender);
  void MostraResposta();
  void MostraEmitente();

  // The session the operations work on, made when the screen opens.
  ctetela::SessaoCTe& Sessao() { return *sessao_; }

private:
  void abreRegistro(const ctetela::ConsultaCTe& Consulta);
  void posta();
  void postaListas();
  // A pending row of a list edited in place, stored (a new one under the bill
  // read under lock); false when nothing was stored (the bill deleted at
  // another workstation: told, and the row dropped).
  bool gravaLinhaDaLista(TDataSet& Linha);
  void fechaListas();
  void abreLista(ctetela::ListaCTe L, const QString& Dono);
  void mostraPainel(QWidget* Painel, QWidget* Foco);
  int recnoFocado();
  void naLinha(const std::function<void(int Recno)>& Operacao);
  void excluiLinha(ctetela::ListaCTe L, const QString& Pergunta);
  void vinculo(const std::function<void(class TTabelasAdmin*)>& Abre, ctetela::ListaCTe Atualiza);
  // A list edited in place: its include, store (with the confirmation) and delete.
  void ligaListaNoPainel(ctetela::ListaCTe L, TDBGrid* Grade, QWidget* Incluir, QWidget* Gravar, QWidget* Excluir,
                         bool ConfirmaGravacao, bool PerguntaExclusao);
  // The key guard of an editable grid; Enter walks the columns and, past the
  // last one, stores the row (AoFim) when given.
  void guardaTeclas(TDBGrid* Grade, bool EnterGrava);
  void FormClose(QObject* Sender, TCloseAction& Action);
  QString idCte() const;
  QString chaveDaLista(ctetela::ListaCTe L, const char* Campo);

  std::unique_ptr<ctetela::SessaoCTe> sessao_;
  ctetela::ConsultaCTe consulta_;
  kv::ManipuladorErro manipuladorAnterior_;
};

// The stock menu's CT-e button: the open screen comes to the front maximised,
// or a new one is made and shown without waiting. Only one exists.
void AbreFormCTe();
// The open screen (nullptr when none).
TFormCTe* FormCTeAberto();
