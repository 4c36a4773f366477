// The product register's label buttons: "Código de Barra" opens the label panel,
// which builds the batch and opens the label generator; "Configuração de etiqueta"
// empties the batch and opens the label settings. Each is on once its screen is
// installed.
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "products/EstCadRegras.h"
#include "products/EstEtiquetaRegras.h"
#include "products/gui/EstCad.h"
#include "products/gui/EstCodigoBarra.h"
#include "platform/gui/KvControles.h"

using namespace Qt::StringLiterals;

void TEstoqueCadastro::ligaEtiquetas() {
  BtCodigoBarra->setEnabled(etqcad::TemGerador());
  if (etqcad::TemConfigEtiqueta()) HabilitaBotao(BtConfig, u"estoqueconfigestoque"_s, QString());
  else BtConfig->setEnabled(false);
  kv::Eventos(BtCodigoBarra)->OnClick = [this](QObject* s) { BtCodigoBarraClick(s); };
  kv::Eventos(BtConfig)->OnClick = [this](QObject*) {
    if (!BtConfig->isEnabled()) return;
    LimpaTabela(NomeTabelaMaquina(u"tempdetalhe"_s), u"Tmp"_s);
    etqcad::AbreConfigEtiqueta();
  };
}

void TEstoqueCadastro::BtCodigoBarraClick(QObject*) {
  if (!Arquivos || !BtCodigoBarra->isEnabled()) return;
  BtGravarClick(this);
  TEstoqueCodigoBarra painel(CondicaoFiltro(), ColunaOrdem, this);
  painel.Listados = ProdutosListados();
  const TZQuery& e = Arquivos->Estoque;
  const QString recno = e.Active() && !e.IsEmpty() ? e.FieldByName(u"recno"_s)->AsString() : QString();
  if (!recno.isEmpty())
    painel.ProdutoEmFoco = e.FieldByName(u"empresa"_s)->AsString() + u" - "_s + e.FieldByName(u"codigo"_s)->AsString() +
                           u" - "_s + e.FieldByName(u"descricao"_s)->AsString();
  painel.ShowModal();
  // The list stays on the products that had labels; rebuilt cells show at once.
  if (painel.Gerado) reabreLista(SqlListaEstoque(etqcad::CondicaoComEtiqueta(CondicaoFiltro()), ColunaOrdem));
  else if (painel.GradeCriada) reabreLista(SqlListaEstoque(CondicaoFiltro(), ColunaOrdem), recno);
  if (painel.GradeCriada) Arquivos->MontaGrade();
}
