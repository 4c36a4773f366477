#pragma once
// A document whose ICMS the movement tax routine works out after its lines are
// written: the companies in a state with its rates, a line of another document
// bearing the record number the document's header is about to take, and the
// check that the routine went over the document's own lines.
#include <gtest/gtest.h>

#include <QString>

namespace kvtest {

// Every company in Bahia, with the state's rates the ICMS reads.
template <class Banco>
void EmpresasNaBahia(const Banco& p) {
  p.executa("update empresa set siglaestado='BA'");
  p.executa("delete from estado where codigo='BA'");
  p.executa("insert into estado (codigo,descricao,icmsvenda,icmscompra,icmssubstituicao,margemlucropresumida,"
            "picmsinter,picmsinterpart,pfcpufdest,mva) values ('BA','BAHIA',20.5,12,17,30,7,100,0,0)");
}

// A line of another company's document numbered Recno (an item of 100,00 at
// 18 %), and the next header of venda numbered the same.
template <class Banco>
void LinhaDeOutroDocumentoNoNumero(const Banco& p, const QString& Recno) {
  p.executa("insert into vendadet (recno,empresa,numero,codigo,qtde,precovenda,total,tipo,icms,sittrib) values (" +
            Recno + ",'OUTRA','VN-9','A',1,100,100,'1',18,'000')");
  p.executa("alter table venda auto_increment=" + Recno);
}

// The document Numero of venda, whose header took the number Recno: its lines'
// and its header's ICMS base and value ("base|ICMS"), and the other document's
// line of that number left without any.
template <class Banco>
void ConfereIcmsDoDocumento(const Banco& p, const QString& Numero, const QString& Recno, const QString& Esperado) {
  ASSERT_EQ(p.valor("select recno from venda where numero='" + Numero + "'"), Recno);
  EXPECT_EQ(p.valor("select concat_ws('|',cast(sum(valorbcicms) as double),cast(sum(valoricms) as double)) from "
                    "vendadet where numero='" + Numero + "'"),
            Esperado);
  EXPECT_EQ(p.valor("select concat_ws('|',cast(valorbcicms as double),cast(valoricms as double)) from venda where "
                    "numero='" + Numero + "'"),
            Esperado);
  EXPECT_EQ(p.valor("select concat(coalesce(valorbcicms,'-'),'|',coalesce(valoricms,'-')) from vendadet where recno=" +
                    Recno),
            "-|-");
}

}  // namespace kvtest
