/*
 * Collects the choices for a batch of barcode labels, builds the batch into work tables named for
 * this machine and then opens the label generator. The caller supplies the filter and order on
 * construction and fills the public product fields, which are handed on to the grid combination
 * panel. Gerado and GradeCriada carry the outcome back, so the caller reads them after the panel
 * closes.
 */
#include "products/gui/EstCodigoBarra.h"

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvRelogioLoja.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesGauge.h"
#include "products/EstCadRegras.h"
#include "products/gui/EstGradeAuto.h"

TEstoqueCodigoBarra::TEstoqueCodigoBarra(const QString& Condicao, const QString& ColunaOrdem, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueCodigoBarra")), condicao_(Condicao), ordem_(ColunaOrdem) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EscFechaModal = true;
  // "Gerar por grade" only when some product has grid cells.
  CkGerarPorGrade->setVisible(etqcad::TemGrade(&KvDb->Rede));
  const QDate hoje = AgoraNaLoja().date();
  // Gives the first day of the current month: on the 17th, 1 - 17 = -16 days leads back to the
  // 1st. The default period thus runs from there to today, by the shop's clock.
  InicioCompra->setDate(hoje.addDays(1 - hoje.day()));
  FimCompra->setDate(hoje);
  Progresso->SetProgress(0);
  SigaCodigoBarra->OnClick = [this](QObject* s) { SigaCodigoBarraClick(s); };
  kv::Eventos(CkUnidadeRelacionada)->OnClick = [this](QObject* s) { CkUnidadeRelacionadaClick(s); };
  SaidaBarra->OnClick = [this](QObject*) { Close(); };
  SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
  FormCreate(this);
}

void TEstoqueCodigoBarra::FormCreate(QObject*) {}

// Only ticking is checked; unticking leaves at the first line. When no related units are in use,
// the tick is taken back before the message appears.
void TEstoqueCodigoBarra::CkUnidadeRelacionadaClick(QObject*) {
  if (!CkUnidadeRelacionada->isChecked()) return;
  // The ignore option is read at start-up; the units themselves are looked at now.
  if (etqcad::UnidadesRelacionadasEmUsoEtiqueta(&KvDb->Rede, IgnoraUnidadeRelacionada)) return;
  CkUnidadeRelacionada->setChecked(false);
  MostraMensagem(etqcad::SemUnidadeRelacionadaTexto(ApelidoLogado), QStringLiteral("Atenção !!!"),
                 QStringLiteral("ERRO"), 0, clRed, 0, 0);
  CodigoInterno->setFocus();
}

etqcad::OpcoesLote TEstoqueCodigoBarra::Opcoes() const {
  etqcad::OpcoesLote o;
  o.Compras = CkGerarCompra->isChecked();
  o.EntradasInternas = CkGerarEntradaInterna->isChecked();
  o.Inicio = InicioCompra->date();
  o.Fim = FimCompra->date();
  // In Qt isVisible is also false while the window itself is hidden, so the grid choice would be
  // lost if the options were read after hide().
  o.PorGrade = CkGerarPorGrade->isVisible() && CkGerarPorGrade->isChecked();
  o.UnidadeRelacionada = CkUnidadeRelacionada->isChecked();
  o.UmaEtiqueta = CkUmaEtiqueta->isChecked();
  o.CodigoFabrica = CodigoFabrica->isChecked();
  o.Zerar = Zerar->isChecked();
  o.ColunaOrdem = ordem_;
  o.Condicao = condicao_;
  o.Fantasia = NomeEmpresa;
  return o;
}

// The options are read once, before the panel is hidden, and the same copy serves the batch and
// the generator. Gerado is set only after PreparaLote has returned, so a batch that throws isn't
// reported as built.
void TEstoqueCodigoBarra::SigaCodigoBarraClick(QObject*) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const etqcad::OpcoesLote o = Opcoes();
  etqcad::PreparaLote(&KvDb->Rede, EscolheConexao(&KvDb->Tmp, &KvDb->Rede),
                      NomeTabelaMaquina(QStringLiteral("tempdetalhe")),
                      NomeTabelaMaquina(QStringLiteral("tempcodbarra")), o, [this](int n, int total) {
                        Progresso->SetMaxValue(total);
                        Progresso->SetProgress(n);
                      });
  QApplication::restoreOverrideCursor();
  Gerado = true;
  hide();
  etqcad::AbreGerador(o.CodigoFabrica);
  Progresso->SetProgress(0);
  Close();
}

void TEstoqueCodigoBarra::SpeedButton1Click(QObject*) {
  Progresso->SetProgress(0);
  TEstoqueGradeAuto painel(Listados, ProdutoEmFoco, this);
  painel.ShowModal();
  // Once true, the flag stays true: if the first visit rebuilds the cells and a second one is
  // called off, the caller still learns of the rebuild.
  GradeCriada = GradeCriada || painel.Criada;
}
