#include "reports/EstImpressao.h"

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
  if (r.caminho != Caminho::Direto && r.caminho != Caminho::DiretoComTotais) {
    avisoEstImp(MensagemTipoIndisponivel(p.Usuario));
    return Desfecho::NaoDisponivel;
  }
  RegistraModelosEstoqueListagem();
  PoolEstImp pool;
  abreComEmpresaEstImp(*DbFrp->Zq(1), Rede, sql, p.Empresa);
  TZQuery* moeda = DbFrp->Zq(2);
  moeda->SetConnection(&Rede);
  moeda->SQL.SetText(QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
  moeda->Open();
  const QString tituloC = logoEstImp(Rede, r.caminho == Caminho::DiretoComTotais ? 4 : 3, p.Empresa);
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
  const bool ok = ExecutaRelatorioFast(r.modelo, titulo, Subtitulo(p.Empresa, p.Filtro), QString(), 0, QString(),
                                       QString(), Foco, QString(), nomesEstImp(p.Nomes));
  return ok ? Desfecho::Visualizado : Desfecho::SemModelo;
}

}  // namespace estimp
