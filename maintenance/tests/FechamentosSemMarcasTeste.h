#pragma once
// A till's movements and its operator's closing as an installation from before
// the closings marked the movements they counted keeps them (caixa without
// ApuradoTurno), and the tables of an installation that has the marks: what a
// capture, an incorporation or a restore of those rows must leave marked.
#include <QString>
#include <QStringList>

#include "maintenance/tests/BackupTeste.h"

namespace kvtest::fechamentos {

inline const char* const kCaixa =
    "create table caixa (recno int auto_increment primary key, empresa varchar(15), dataemissao date, "
    "datahoraemissao datetime, operador varchar(40), numerocaixa varchar(2), documento varchar(30), "
    "formapagamento varchar(40), valor decimal(14,4)%1) engine=InnoDB";
inline const char* const kApurado =
    "create table apurado (recno int auto_increment primary key, empresa varchar(15), operador varchar(40), "
    "data date, numerocaixa varchar(2), inicioturno datetime null, fimturno datetime null) engine=InnoDB";
inline const char* const kApuradoDet =
    "create table apuradodet (recno int auto_increment primary key, empresa varchar(15), operador varchar(40), "
    "data date, numerocaixa varchar(2), datahora datetime null, valorsistema decimal(14,4)) engine=InnoDB";

// The tables, with the marks' column or without it.
inline void criaTabelas(const BancoTeste& B, bool ComMarcas) {
  for (const char* t : {"caixa", "apurado", "apuradodet"})
    backup::roda(B, QStringLiteral("drop table if exists %1").arg(QLatin1String(t)).toUtf8().constData());
  backup::roda(B, QString::fromLatin1(kCaixa)
                      .arg(ComMarcas ? QStringLiteral(", ApuradoTurno datetime null") : QString())
                      .toUtf8()
                      .constData());
  backup::roda(B, kApurado);
  backup::roda(B, kApuradoDet);
}

// Ana's closing of till 01 of Empresa on 12/01/2026, 08:00 to 12:00, and her
// movements: two sales in it, a cancelled one in it, one after it.
inline void fechamentoDeAntes(const BancoTeste& B, const QString& Empresa, bool Movimentos = true,
                              bool Fechamento = true) {
  if (Movimentos)
    backup::roda(B, QStringLiteral("insert into caixa (empresa,dataemissao,datahoraemissao,operador,numerocaixa,"
                                   "documento,formapagamento,valor) values "
                                   "('%1','2026-01-12','2026-01-12 09:00:00','ana','01','VN-1','DINHEIRO',10),"
                                   "('%1','2026-01-12','2026-01-12 10:00:00','ana','01','CV -VN-2','DINHEIRO',300),"
                                   "('%1','2026-01-12','2026-01-12 11:00:00','ana','01','VN-3','DINHEIRO',20),"
                                   "('%1','2026-01-12','2026-01-12 13:00:00','ana','01','VN-4','DINHEIRO',40)")
                        .arg(Empresa)
                        .toUtf8()
                        .constData());
  if (Fechamento) {
    backup::roda(B, QStringLiteral("insert into apurado (empresa,operador,data,numerocaixa,inicioturno,fimturno) "
                                   "values ('%1','ana','2026-01-12','01','2026-01-12 08:00:00','2026-01-12 "
                                   "12:00:00')")
                        .arg(Empresa)
                        .toUtf8()
                        .constData());
    backup::roda(B, QStringLiteral("insert into apuradodet (empresa,operador,data,numerocaixa,datahora,valorsistema) "
                                   "values ('%1','ana','2026-01-12','01','2026-01-12 08:00:00',30)")
                        .arg(Empresa)
                        .toUtf8()
                        .constData());
  }
}

// Each movement of Ana's at Empresa, its amount and the start of the closing that marks it ("-": none).
inline QString marcasDe(const QString& Empresa) {
  return QStringLiteral("select concat(cast(valor as double),'|',coalesce(date_format(ApuradoTurno,'%H:%i'),'-')) "
                        "from caixa where operador='ana' and empresa='") +
         Empresa + QStringLiteral("' order by datahoraemissao");
}
// What the closing of fechamentoDeAntes marks.
inline QStringList marcasEsperadas() { return {"10|08:00", "300|-", "20|08:00", "40|-"}; }

}  // namespace kvtest::fechamentos
