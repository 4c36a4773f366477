#pragma once
// The MDF-e screen (TFormMDFe, "Manifesto Eletrônico de Documentos Fiscais"):
// the register of manifests over danfemdfe with its command bar, the filter
// panel, and the detail panel that edits one manifest's columns and lists its
// rows (places, route, vehicle, drivers, trailers, toll vouchers, the documents
// carried with their units and seals, its own seals and the downloaders) through
// the lookup-table screen. The screen holds one MDF-e session (the issuing
// component, its settings and the DAMDFE) made when it opens; its buttons call
// the operations of fiscal/mdfe/MdfeOperacoes.h with the focused row. The rules
// are in fiscal/mdfetela/MDFeRegras.h.
#include <QPointer>
#include <array>
#include <memory>

#include "fiscal/gui/ui_MDFe.h"
#include "fiscal/mdfetela/MDFeRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/gui/KvForm.h"

namespace mdfetela {
struct SessaoMDFe;
}

class TFormMDFe : public TForm, public Ui::TFormMDFe {
  Q_OBJECT
public:
  explicit TFormMDFe(QWidget* owner = nullptr);
  ~TFormMDFe() override;

  // The register's dataset and the detail panel's lists.
  mdfetela::TManifestos DanfeMdfe;
  TDataSource DsDanfeMdfe{&DanfeMdfe};
  std::array<TZQuery, 14> Listas;
  std::array<std::unique_ptr<TDataSource>, 14> FontesListas;
  TZQuery& Lista(mdfetela::ListaMDFe L) { return Listas[static_cast<size_t>(L)]; }

  // Opens the export's folder in the desktop's file manager.
  std::function<void(const QString& Pasta)> AbrePasta;

  // The documents tab's mode: the grid its shared buttons act on.
  mdfetela::ModoDocumentos ModoDocs = mdfetela::ModoDocumentos::Descarregamento;

  // ---- Routines other parts call
  void DefinirEmpresa(const QString& Empresa);
  void SaidaGeral();
  void DetalharClick(QObject* Sender);

  // ---- Register
  void FormShow(QObject* Sender);
  void btnIncluirClick(QObject* Sender);
  void btnSalvarDanfeClick(QObject* Sender);
  void ImExcluirClick(QObject* Sender);
  void SelecionarSaidaClick(QObject* Sender);
  void DanfExportarClick(QObject* Sender);
  void FiltroSigaClick(QObject* Sender);
  void CancelaFiltroClick(QObject* Sender);
  void DbgNFEKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  // Reopens the register with the statement it shows.
  void AtualizaRegistro();

  // ---- Detail panel
  void AbreCascata(mdfetela::ListaMDFe Desde);
  void IncluirDocumentoClick(QObject* Sender);
  void ExcluirDocumentoClick(QObject* Sender);
  void TotaisShow();

  // ---- The issuing operations, on the focused manifest
  void btnCriarEnviarClick(QObject* Sender);
  void btnImprimirClick(QObject* Sender);
  void btnStatusServClick(QObject* Sender);
  void btnConsultarClick(QObject* Sender);
  void btnCancNFClick(QObject* Sender);
  void EdMotivoCancelamentoChange(QObject* Sender);
  void CancelamentoSigaClick(QObject* Sender);
  void BtnEncerrarClick(QObject* Sender);
  void btnConsultarNaoEncerradoClick(QObject* Sender);
  void BtnConfigurarClick(QObject* Sender);
  // The last service answer into the answer views (the XML indented).
  void MostraResposta();
  // The current company's issuer data into the "Dados Emitente" tab.
  void MostraEmitente();

  // The session the operations work on, made when the screen opens.
  mdfetela::SessaoMDFe& Sessao() { return *sessao_; }

private:
  void abreRegistro(const mdfetela::ConsultaManifestos& Consulta);
  void posta();
  void abreLista(mdfetela::ListaMDFe L, const QString& Dono);
  void mostraPainel(QWidget* Painel, QWidget* Foco);
  // The focused manifest's Recno after a pending edit is posted (0: none).
  int recnoFocado();
  // Runs an operation on the focused manifest, then shows its answer and
  // reopens the register.
  void naLinha(const std::function<void(int Recno)>& Operacao);
  void excluiLinha(mdfetela::ListaMDFe L, const QString& Pergunta);
  void vinculo(const std::function<void(class TTabelasAdmin*)>& Abre, mdfetela::ListaMDFe Atualiza);
  void FormClose(QObject* Sender, TCloseAction& Action);
  QString idMdfe() const;
  // The column of the focused row of a list (empty when the list has no row).
  QString chaveDaLista(mdfetela::ListaMDFe L, const char* Campo);

  std::unique_ptr<mdfetela::SessaoMDFe> sessao_;
  mdfetela::ConsultaManifestos consulta_;
  kv::ManipuladorErro manipuladorAnterior_;
};

// The stock menu's MDF-e button: the open screen comes to the front maximised,
// or a new one is made and shown without waiting. Only one exists.
void AbreFormMDFe();
// The open screen (nullptr when none).
TFormMDFe* FormMDFeAberto();
