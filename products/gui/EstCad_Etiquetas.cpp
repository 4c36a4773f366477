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
  painel.ShowModal();
  // The list stays on the products that had labels.
  if (painel.Gerado) reabreLista(SqlListaEstoque(etqcad::CondicaoComEtiqueta(CondicaoFiltro()), ColunaOrdem));
}
