#include "reports/EstImpressao.h"

#include <QHash>
#include <QMap>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCor.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosEstoqueListagem.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace estimp {

namespace {

void abreComEmpresaEstImp(TZQuery& q, TZConnection& Rede, const QString& Sql, const QString& Empresa) {
  q.Close();
  q.SetConnection(&Rede);
  q.SQL.SetText(Sql);
  q.ParamByName(QLatin1String(ParametroEmpresa))->SetAsString(Empresa);
  q.Open();
}

void avisoEstImp(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

QMap<QString, QString> nomesEstImp(const NomesColunas& n) {
  return {{QStringLiteral("NomeV"), n.V},   {QStringLiteral("NomeP"), n.P},   {QStringLiteral("NomeR"), n.R},
          {QStringLiteral("NomePR"), n.PR}, {QStringLiteral("NomeCP"), n.CP}, {QStringLiteral("NomeCU"), n.CU},
          {QStringLiteral("NomeCM"), n.CM}, {QStringLiteral("NomeE1"), n.E1}, {QStringLiteral("NomeE2"), n.E2},
          {QStringLiteral("NomeE3"), n.E3}};
}

// The pool freed however the run ends.
struct PoolEstImp {
  PoolEstImp() { AtivaModuloFastReport(QStringLiteral("1")); }
  ~PoolEstImp() { AtivaModuloFastReport(QStringLiteral("0")); }
};

// The company's logo in the pool query n and title C: the company's full name
// when its row has a logo, else the settings' logo and shop name.
QString logoEstImp(TZConnection& Rede, int n, const QString& Empresa) {
  TZQuery* q = DbFrp->Zq(n);
  q->Close();
  q->SetConnection(&Rede);
  q->SQL.SetText(QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"));
  q->ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  q->Open();
  if (!q->IsEmpty() && !q->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty())
    return q->FieldByName(QStringLiteral("empresanomecompleto"))->AsString();
  q->Close();
  q->SQL.SetText(QStringLiteral("select logomarca,empresa from configgeral"));
  q->Open();
  return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("empresa"))->AsString();
}

bool ehQuebraEstImp(int t) {
  for (int q : {11, 12, 22, 23, 24, 33, 37, 43, 45})
    if (q == t) return true;
  return false;
}

// The break listings: each product's detail row and its key's totals written
// into the workstation's work tables (bound values), the keys merged whatever
// their letter case, then the detail in the pool ordered explicitly by key, the
// register's order field when the detail table has it, and row number.
void quebraEstImp(TZConnection& Rede, TZConnection* T, TZQuery& Estoque, int Tipo, const QString& Ordem) {
  const QString det = NomeTabelaMaquina(QStringLiteral("tempmoviment"));
  const QString tot = NomeTabelaMaquina(QStringLiteral("tempmovitot"));
  ExecutaSql(QStringLiteral("delete from ") + det, T);
  ExecutaSql(QStringLiteral("delete from ") + tot, T);
  const bool porGrupo = Tipo == 11 || Tipo == 23 || Tipo == 24 || Tipo == 45;
  const bool porSub = Tipo == 12 || Tipo == 33 || Tipo == 37;
  const QString campoChave = porGrupo ? QStringLiteral("grupo")
                             : porSub ? QStringLiteral("subgrupo")
                             : Tipo == 22 ? QStringLiteral("fornecedor")
                                          : QStringLiteral("unidade");
  const bool comHistorico = Tipo != 22 && Tipo != 23 && Tipo != 24;
  const bool comPeso = porSub || Tipo == 43;
  struct TotalChave {
    QString chave;
    double saldo = 0, valorsaida = 0, qtdeentrada = 0, qtdesaida = 0, historico = 0, peso = 0;
  };
  QList<TotalChave> totais;
  QHash<QString, int> indice;
  TZQuery ins(T);
  ins.SQL.SetText(QStringLiteral("insert into ") + det +
                  QStringLiteral(" (grupo, codigofornecedor, codigo, descricao, unidade, saldo, precovenda, "
                                 "precocustomedio, precocusto, valorsaida, qtdesaida, totalvenda) values "
                                 "(:g, :f, :c, :d, :u, :s, :pv, :ac, :pc, :vs, :qs, :tv)"));
  const auto txt = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsString(); };
  const auto num = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsFloat(); };
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    const QString chave = Estoque.FieldByName(campoChave)->AsString();
    if ((porGrupo || Tipo == 22) && chave.trimmed().isEmpty()) continue;
    const double S = num("saldo"), AC = num("customedio"), PV = num("precovenda"), PC = num("precocusto"),
                 PM = num("precominimo"), W = num("peso");
    const QString k = chave.toLower();
    if (!indice.contains(k)) {
      indice.insert(k, int(totais.size()));
      totais.append({chave});
    }
    TotalChave& t = totais[indice.value(k)];
    t.saldo += S;
    t.valorsaida += AC * S;
    t.qtdeentrada += S * AC;
    t.qtdesaida += S * (Tipo == 45 ? PM : PV);
    if (comHistorico) t.historico += S * PC;
    if (comPeso) t.peso += W;
    // The detail row under the key's first spelling, so that the group merges.
    ins.ParamByName(QStringLiteral("g"))->SetAsString(Tipo == 22 ? QString() : t.chave);
    ins.ParamByName(QStringLiteral("f"))->SetAsString(Tipo == 22 ? t.chave : QString());
    ins.ParamByName(QStringLiteral("c"))->SetAsString(txt("codigo"));
    ins.ParamByName(QStringLiteral("d"))->SetAsString(txt("descricao"));
    ins.ParamByName(QStringLiteral("u"))->SetAsString(Tipo == 22 ? txt("unidade") : QString());
    ins.ParamByName(QStringLiteral("s"))->SetAsFloat(S);
    ins.ParamByName(QStringLiteral("pv"))->SetAsFloat(Tipo == 45 ? PM : PV);
    ins.ParamByName(QStringLiteral("ac"))->SetAsFloat(Tipo == 22 ? 0 : AC);
    ins.ParamByName(QStringLiteral("pc"))->SetAsFloat(PC);
    ins.ParamByName(QStringLiteral("vs"))->SetAsFloat(porSub || Tipo == 43 ? num("precorevenda") : 0);
    ins.ParamByName(QStringLiteral("qs"))->SetAsFloat(porSub || Tipo == 43 ? W : 0);
    ins.ParamByName(QStringLiteral("tv"))->SetAsFloat(Tipo == 37 ? 0 : Tipo == 33 ? PC * S : Tipo == 45 ? PM * S : PV * S);
    ins.ExecSQL();
  }
  TZQuery insTot(T);
  insTot.SQL.SetText(QStringLiteral("insert into ") + tot +
                     QStringLiteral(" (descricao, saldo, valorsaida, qtdeentrada, qtdesaida, saldohistorico, peso) "
                                    "values (:d, :s, :vs, :qe, :qs, :h, :p)"));
  for (const TotalChave& t : totais) {
    insTot.ParamByName(QStringLiteral("d"))->SetAsString(t.chave);
    insTot.ParamByName(QStringLiteral("s"))->SetAsFloat(t.saldo);
    insTot.ParamByName(QStringLiteral("vs"))->SetAsFloat(t.valorsaida);
    insTot.ParamByName(QStringLiteral("qe"))->SetAsFloat(t.qtdeentrada);
    insTot.ParamByName(QStringLiteral("qs"))->SetAsFloat(t.qtdesaida);
    insTot.ParamByName(QStringLiteral("h"))->SetAsFloat(t.historico);
    insTot.ParamByName(QStringLiteral("p"))->SetAsFloat(t.peso);
    insTot.ExecSQL();
  }
  // The order field only when it is a detail column (the register's own
  // "atualizadodatahora" is not).
  const QString o = Ordem.trimmed().toLower();
  static const QStringList colunasDetalhe = {QStringLiteral("codigo"), QStringLiteral("descricao"),
                                             QStringLiteral("codigofornecedor"), QStringLiteral("unidade")};
  const QString chaveDet = Tipo == 22 ? QStringLiteral("codigofornecedor") : QStringLiteral("grupo");
  AbreConsulta(DbFrp->Zq(1), T,
               QStringLiteral("select * from ") + det + QStringLiteral(" order by ") + chaveDet +
                   (colunasDetalhe.contains(o) ? QStringLiteral(", ") + o : QString()) + QStringLiteral(", recno"));
  AbreConsulta(DbFrp->Zq(3), T,
               QStringLiteral("SELECT sum(saldo)saldo, sum(qtdeentrada) qtdeentrada, sum(qtdesaida) qtdesaida, "
                              "sum(valorentrada) valorentrada, sum(valorsaida) valorsaida, sum(saldohistorico) "
                              "saldohistorico FROM ") +
                   tot);
  (void)Rede;
}

// Types 29 (fiscal data, detail table) and 40 (purchase value, item table):
// one row per product, written with bound values.
void porProdutoEstImp(TZConnection* T, TZQuery& Estoque, int Tipo) {
  const QString tabela = NomeTabelaMaquina(Tipo == 29 ? QStringLiteral("tempmoviment") : QStringLiteral("tempvendadet"));
  ExecutaSql(QStringLiteral("delete from ") + tabela, T);
  TZQuery ins(T);
  ins.SQL.SetText(
      Tipo == 29 ? QStringLiteral("insert into ") + tabela +
                       QStringLiteral(" (codigo, descricao, precovenda, sittrib, totalvenda, grupo, inscricaoestadual)"
                                      " values (:c, :d, :v, :st, :ic, :cf, :ncm)")
                 : QStringLiteral("insert into ") + tabela +
                       QStringLiteral(" (codigo, descricao, qtde, precovenda, total) values (:c, :d, :q, :v, :t)"));
  const auto txt = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsString(); };
  const auto num = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsFloat(); };
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    ins.ParamByName(QStringLiteral("c"))->SetAsString(txt("codigo"));
    ins.ParamByName(QStringLiteral("d"))->SetAsString(txt("descricao"));
    if (Tipo == 29) {
      ins.ParamByName(QStringLiteral("v"))->SetAsFloat(num("precovenda"));
      ins.ParamByName(QStringLiteral("st"))->SetAsString(txt("tributaria"));
      ins.ParamByName(QStringLiteral("ic"))->SetAsFloat(num("icms"));
      ins.ParamByName(QStringLiteral("cf"))->SetAsString(txt("classificacaofiscal"));
      ins.ParamByName(QStringLiteral("ncm"))->SetAsString(txt("ncm"));
    } else {
      ins.ParamByName(QStringLiteral("q"))->SetAsFloat(num("saldo"));
      ins.ParamByName(QStringLiteral("v"))->SetAsFloat(num("precocompra"));
      ins.ParamByName(QStringLiteral("t"))->SetAsFloat(num("precocompra") * num("saldo"));
    }
    ins.ExecSQL();
  }
  AbreConsulta(DbFrp->Zq(1), T, QStringLiteral("select * from ") + tabela);
}

}  // namespace

NomesColunas NomesDoPrograma() {
  NomesPrecoConfig c;
  c.Simbolo = SimboloMoeda;
  c.NomePrecoVenda = NomePrecoVenda;
  c.NomePrecoPromocao = NomePrecoPromocao;
  c.NomePrecoRevenda = NomePrecoRevenda;
  c.NomePrecoPromocaoRevenda = NomePrecoPromocaoRevenda;
  c.NomeExtra1 = NomeExtra1;
  c.NomeExtra2 = NomeExtra2;
  c.NomeExtra3 = NomeExtra3;
  return NomesDasColunas(c);
}

PedidoListagem PedidoDoPrograma(const QString& Consulta, const QString& Filtro) {
  PedidoListagem p;
  p.Consulta = Consulta;
  p.Filtro = Filtro;
  p.Usuario = ApelidoLogado;
  p.NomeLoja = NomeEmpresa;
  p.Nomes = NomesDoPrograma();
  return p;
}

QString MensagemTipoIndisponivel(const QString& Usuario) {
  return Usuario + QStringLiteral(", esta listagem ainda não está disponível nesta versão !!!");
}

Desfecho ExecutaListagemEstoque(TZConnection& Rede, TZConnection& Tmp, TZQuery& Estoque, const PedidoListagem& p, QWidget* Foco) {
  if (p.Empresa.trimmed().isEmpty()) {
    avisoEstImp(MensagemSemEmpresa(p.Usuario));
    return Desfecho::SemEmpresa;
  }
  const QString sql = ComCondicaoEmpresa(p.Consulta);
  abreComEmpresaEstImp(Estoque, Rede, sql, p.Empresa);
  const Roteiro r = RoteiroDoTipo(p.Tipo);
  const bool quebra = ehQuebraEstImp(p.Tipo);
  const bool porProduto = p.Tipo == 29 || p.Tipo == 40;
  if (r.caminho != Caminho::Direto && r.caminho != Caminho::DiretoComTotais && !quebra && !porProduto) {
    avisoEstImp(MensagemTipoIndisponivel(p.Usuario));
    return Desfecho::NaoDisponivel;
  }
  RegistraModelosEstoqueListagem();
  PoolEstImp pool;
  if (quebra) quebraEstImp(Rede, EscolheConexao(&Tmp, &Rede), Estoque, p.Tipo, p.Ordem);
  else if (porProduto) porProdutoEstImp(EscolheConexao(&Tmp, &Rede), Estoque, p.Tipo);
  else abreComEmpresaEstImp(*DbFrp->Zq(1), Rede, sql, p.Empresa);
  TZQuery* moeda = DbFrp->Zq(2);
  moeda->SetConnection(&Rede);
  moeda->SQL.SetText(QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
  moeda->Open();
  const QString tituloC =
      logoEstImp(Rede, r.caminho == Caminho::DiretoComTotais || quebra ? 4 : 3, p.Empresa);
  if (r.caminho == Caminho::DiretoComTotais) {
    // The count sheet's totals, from the workstation's totals work table.
    AbreConsulta(DbFrp->Zq(3), EscolheConexao(&Tmp, &Rede),
                 QStringLiteral("SELECT sum(saldo)saldo, sum(qtdeentrada) qtdeentrada, sum(qtdesaida) qtdesaida, "
                                "sum(valorentrada) valorentrada, sum(valorsaida) valorsaida, sum(saldohistorico) FROM ") +
                     NomeTabelaMaquina(QStringLiteral("tempmovitot")));
  }
  if (r.valores != Valores::Nenhum)
    abreComEmpresaEstImp(*DbFrp->Zq(4), Rede, ConsultaValores(r.valores, sql), p.Empresa);
  MostraAlerta(QString());
  if (DbFrp->Zq(1)->IsEmpty()) {
    avisoEstImp(MensagemSemDados(p.Usuario));
    return Desfecho::SemDados;
  }
  const QString titulo = r.titulo == Titulo::Empresa ? tituloC : p.NomeLoja;
  QMap<QString, QString> valores = nomesEstImp(p.Nomes);
  valores.insert(QStringLiteral("TipoListagem"), QString::number(p.Tipo));
  const bool ok = ExecutaRelatorioFast(r.modelo, titulo, Subtitulo(p.Empresa, p.Filtro), QString(), 0, QString(),
                                       QString(), Foco, QString(), valores);
  return ok ? Desfecho::Visualizado : Desfecho::SemModelo;
}

}  // namespace estimp
