// The product register's clone button: the register is saved, the clone window
// opens over the listed products and the product in focus, and the list is read
// again afterwards.
#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "products/EstCadRegras.h"
#include "products/gui/EstCad.h"
#include "products/gui/EstClone.h"
#include "platform/gui/KvControles.h"

using namespace Qt::StringLiterals;

void TEstoqueCadastro::ligaClone() {
  BtEstoqueClonar->setEnabled(true);
  kv::Eventos(BtEstoqueClonar)->OnClick = [this](QObject* s) { BtEstoqueClonarClick(s); };
}

void TEstoqueCadastro::BtEstoqueClonarClick(QObject*) {
  if (!Arquivos || !BtEstoqueClonar->isEnabled()) return;
  if (!Arquivos->Estoque.Active() || Arquivos->Estoque.IsEmpty()) {
    MostraMensagem(ApelidoLogado + u", não existem Produtos Para Clonar !!!"_s, u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
    return;
  }
  BtGravarClick(this);
  const QString recno = Arquivos->Estoque.FieldByName(u"recno"_s)->AsString();
  const QString sql = SqlListaEstoque(CondicaoFiltro(), ColunaOrdem);
  AbreCloneEstoque(sql, recno);
  reabreLista(sql, recno);
}
