#pragma once
// What the till's benchmarks start from: the schema's template copied into the
// test server's database, the shop LOJA with the operator Ana logged in, the
// server's clock stopped at the bench's moment and the tables the bench fills
// emptied; the grocery products the sale and quotation benches sell, and the
// workstation's work tables of the till.
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "app/core/FrmVariaveis.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvbench {

inline void AbreLoja(kvtest::Partida& p, const QString& Momento, std::initializer_list<const char*> Vazias) {
  p.iniciaDoModelo();
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  kvtest::FixaRelogio(Momento);
  for (const char* t : Vazias) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
}

// Products 00001 to Quantos of LOJA: "Produto de mercearia N" at 10,00, barcode
// "7891" + the code, ample stock, ICMS 18%.
inline void ProdutosMercearia(const kvtest::Partida& p, int Quantos) {
  QStringList valores;
  for (int i = 1; i <= Quantos; ++i)
    valores << QStringLiteral(
                   "('LOJA','%1','7891%1','Produto de mercearia %1','UN',1000000,'Produto','S',10,'00',"
                   "'T',18)")
                   .arg(i, 5, 10, QLatin1Char('0'));
  p.executa(QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,tipoproduto,"
                           "ativo,precovenda,tributaria,cobraricms,icms) values ") +
            valores.join(u','));
}

// Products 000001 to 100000 of LOJA: "Produto N" at 1 to 50, barcode "789" + N
// in ten digits, stock 1000: the catalogue the item-entry benches type from.
inline void CatalogoCemMil(const kvtest::Partida& p) {
  const QString digitos = QStringLiteral(
      "(select 0 d union select 1 union select 2 union select 3 union select 4 "
      "union select 5 union select 6 union select 7 union select 8 union "
      "select 9)");
  p.executa(QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,"
                           "tipoproduto,ativo,precovenda,cobraricms) select 'LOJA',lpad(i,6,'0'),"
                           "concat('789',lpad(i,10,'0')),concat('Produto ',i),'UN',1000,'Produto','S',1+(i mod 50),"
                           "'N' from (select 1+a.d+10*b.d+100*c.d+1000*e.d+10000*f.d as i from %1 a,%1 b,%1 c,%1 e,"
                           "%1 f) n")
                .arg(digitos));
}

// The workstation's item and header work tables of the till, made when missing.
inline void TabelasDoCaixa(const kvtest::Partida& p) {
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
  p.modulo->CriaLocMaqCfBalcao(nullptr, nullptr);
}

}  // namespace kvbench
