#pragma once
// A till's sale reversal as the cashier runs it from the utilities menu: the
// stored sale of another client, the menu's reversal button clicked, the sale's
// number typed over the preset and Enter, the reversal confirmed.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/gui/KvDialogoGui.h"
#include "pos/gui/CxGeralEstornaVenda.h"
#include "pos/gui/CxGeralUtilitario.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

// Sale VN-00000007/A0 of LOJA stored for Maria by José: one unit of Codigo at 10,00.
inline void VendaDeMariaGuardada(Partida& p, const QString& Codigo, const QString& Descricao) {
  p.executa("insert into venda (Numero,Empresa,Tipo,Total,Cliente,Vendedor) values "
            "('VN-00000007/A0','LOJA','1',10,'Maria','José')");
  p.executa("insert into vendadet (Numero,Empresa,Codigo,Tipo,Descricao,Qtde,PrecoVenda,Total,Unidade,Vendedor) "
            "values ('VN-00000007/A0','LOJA','" +
            Codigo + "','1','" + Descricao + "',1,10,10,'UN','José')");
}

// The windows the till's F11 opens for the reversal of VN-00000007/A0, and the
// answer that confirms it.
inline void EstornaPelosUtilitarios(kv::teste::RoteiroDialogos& Roteiro) {
  using namespace kv::teste;
  Roteiro.janela(comoJanela<TCaixaGeralUtilitario>([](TCaixaGeralUtilitario* m) {
    ASSERT_TRUE(m->Botao("BtEstorno")->isEnabled());
    QTest::mouseClick(m->Botao("BtEstorno"), Qt::LeftButton);
    int k = 0x1B;
    m->FormKeyDown(m, k, 0);
  }));
  Roteiro.janela({comoJanela<TCxGeralEstornaVendaFrm>(
                      [](TCxGeralEstornaVendaFrm* j) { j->NumVendaEstornar->SetText("VN-00000007/A0"); }),
                  tecla(Qt::Key_Return)});
  Roteiro.responde("SIM");  // reverse Maria's sale
}

}  // namespace kvtest
