#include "stock/GradeLancamentoRegras.h"

#include <algorithm>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

bool tilCaixa(const QString& Origem) { return Origem == u"caixa"; }

// The till's items table of the session's workstation and its connection
// (its own database, the shared one without).
QString itensCaixa(const SessaoPrograma& S) { return S.TabelaMaquina(QStringLiteral("itbalcao")); }
TZConnection* conexaoItensCaixa(const SessaoPrograma& S) { return EscolheConexao(S.Local, S.Rede); }

// The item table a new id of the call is drawn from: the till's work table, else
// the document's (a line named by its table, else the kind's).
QString tabelaDoNovoId(const ChamadaGrade& c) {
  const QString t = c.Tabela.trimmed();
  return !t.isEmpty() && !gradelinha::DaEstacao(t) ? t : gradelinha::DoTipo(c.Tipo);
}

// The highest recno of the item table the new id is drawn from, plus one.
qint64 proximoRecno(const SessaoPrograma& S, const ChamadaGrade& c) {
  if (tilCaixa(c.Origem))
    return valor(QStringLiteral("select max(recno) from ") + NomeSqlSeguro(itensCaixa(S)), conexaoItensCaixa(S))
               .toLongLong() +
           1;
  return valor(QStringLiteral("select max(recno) from ") + NomeSqlSeguro(tabelaDoNovoId(c)), redeDa(S.Rede))
             .toLongLong() +
         1;
}

bool recnoOcupado(const SessaoPrograma& S, const ChamadaGrade& c, qint64 Recno) {
  if (tilCaixa(c.Origem))
    return !valor(QStringLiteral("select recno from ") + NomeSqlSeguro(itensCaixa(S)) +
                      QStringLiteral(" where recno=") + QString::number(Recno),
                  conexaoItensCaixa(S))
                .isEmpty();
  return !valor(QStringLiteral("select recno from ") + NomeSqlSeguro(tabelaDoNovoId(c)) +
                    QStringLiteral(" where recno=") + QString::number(Recno),
                redeDa(S.Rede))
              .isEmpty();
}

QString texto(const QString& u, const char* t) { return u + QString::fromUtf8(t); }

}  // namespace

QString TabelaDaChamada(const ChamadaGrade& Chamada) {
  if (!Chamada.Tabela.trimmed().isEmpty()) return Chamada.Tabela.trimmed();
  if (tilCaixa(Chamada.Origem)) return gradelinha::ItemCaixa();
  if (Chamada.Origem == u"ajuste") return gradelinha::Ajuste();
  return gradelinha::DoTipo(Chamada.Tipo);
}

QString MaquinaDaChamada(const SessaoPrograma& Sessao, const ChamadaGrade& Chamada) {
  return Chamada.Maquina.trimmed().isEmpty() ? Sessao.Maquina : Chamada.Maquina.trimmed();
}

QString SomasDaGradeSql() {
  const QString tipo = QStringLiteral("grademovimento.tipo");
  return QStringLiteral("sum(if((produtos.dataconclusao is not null and grademovimento.tipo='Z') or ") +
         gradelinha::EntradaDaGrade(tipo) + QStringLiteral(",grademovimento.qtde,0)) as entradas,sum(if(") +
         gradelinha::SaidaDaGrade(tipo) + QStringLiteral(",grademovimento.qtde,0)) as saidas");
}

namespace {

// The entries and exits of SaldoGrade summed per cell: the select list and
// the tables, and the balance of a row they give.
QString somasGrade() {
  return QStringLiteral("select grademovimento.id_grade,") + SomasDaGradeSql() +
         QStringLiteral(" from grade inner join grademovimento on grademovimento.id_grade=grade.recno left join "
                        "produtos on produtos.recno=grademovimento.id_vendadet and grademovimento.tabela='produtos' "
                        "where ");
}
double saldoDasSomas(const Registro& l) {
  return double(qRound64(l.num(QStringLiteral("entradas"))) - qRound64(l.num(QStringLiteral("saidas"))));
}

}  // namespace

double SaldoCelulaTravada(TZConnection* Conexao, qint64 IdGrade) {
  const QList<Registro> l = registros(somasGrade() +
                                          QStringLiteral("grade.recno=:grade and grademovimento.tipo<>3 group by "
                                                         "grademovimento.id_grade lock in share mode"),
                                      {{QStringLiteral("grade"), IdGrade}}, Conexao);
  return l.isEmpty() ? 0 : saldoDasSomas(l.first());
}

QHash<qint64, double> SaldosGradeProduto(TZConnection* Conexao, const QString& RecnoProduto) {
  QHash<qint64, double> r;
  for (const Registro& l : registros(somasGrade() + QStringLiteral("grade.id_estoque=") +
                                         q(RecnoProduto) +
                                         QStringLiteral(" and grademovimento.tipo<>3 group by grademovimento.id_grade"),
                                     Conexao))
    r.insert(l[QStringLiteral("id_grade")].toLongLong(), saldoDasSomas(l));
  return r;
}

QList<CelulaGrade> CelulasGrade(TZConnection* Conexao, const QString& RecnoProduto) {
  QList<CelulaGrade> r;
  const QHash<qint64, double> saldos = SaldosGradeProduto(Conexao, RecnoProduto);
  for (const Registro& l :
       registros(QStringLiteral("select grade.recno,gradedesc1.gradedesc1 as d1,gradedesc2.gradedesc2 as d2 from grade "
                                "left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1 left join gradedesc2 on "
                                "gradedesc2.recno=grade.id_gradedesc2 where grade.id_estoque=") +
                     q(RecnoProduto) + QStringLiteral(" order by grade.id_gradedesc1,grade.id_gradedesc2"),
                 Conexao)) {
    CelulaGrade c;
    c.Recno = l[QStringLiteral("recno")].toLongLong();
    c.Descricao1 = l[QStringLiteral("d1")];
    c.Descricao2 = l[QStringLiteral("d2")];
    c.Saldo = saldos.value(c.Recno, 0);
    r.append(c);
  }
  return r;
}

bool GradeTemSegundaDimensao(const QList<CelulaGrade>& Celulas) {
  return !Celulas.isEmpty() && !Celulas.first().Descricao2.isEmpty();
}

QString TituloGrade1() {
  return TiTuloGrade1.trimmed().isEmpty() ? QStringLiteral("Descrição 1 - configure") : TiTuloGrade1;
}
QString TituloGrade2() {
  return TiTuloGrade2.trimmed().isEmpty() ? QStringLiteral("Descrição 2 - configure") : TiTuloGrade2;
}

qint64 TotalSaldoGrade(const QList<CelulaGrade>& Celulas) {
  qint64 t = 0;
  for (const CelulaGrade& c : Celulas) t += qRound64(c.Saldo);
  return t;
}

QString RotuloTipoGrade(const QString& Tipo) {
  static const QList<QPair<QString, QString>> rotulos{
      {"0", "Serviço"},        {"M", "Grade saída"},        {"1", "Venda"},
      {"5", "Saída Interna"},  {"8", "Devolução Fornecedor"}, {"U", "Consumo"},
      {"6", "Venda Consignada"}, {"A", "Venda Consignada"},  {"P", "Perda"},
      {"2", "Compra"},         {"F", "Compra Consignada"},  {"4", "Entrada Interna"},
      {"7", "Devolução Cliente"}, {"3", "Orçamento"},       {"Z", "Produção"}};
  for (const auto& [c, r] : rotulos)
    if (c == Tipo) return r;
  return {};
}

bool TipoGradeSaida(const QString& Tipo) { return Tipo.size() == 1 && QStringLiteral("0158AP6U").contains(Tipo); }

DistribuicaoGrade::DistribuicaoGrade(const SessaoPrograma& Sessao, const ChamadaGrade& Chamada)
    : sessao_(Sessao), chamada_(Chamada) {
  TZConnection* rede = redeDa(Sessao.Rede);
  const QString id = Chamada.IdVendaDet.trimmed();
  const bool novo =
      Chamada.Origem == u"ajuste" ? id.isEmpty() : (id.isEmpty() || id == MaquinaDaChamada(Sessao, Chamada));
  existente_ = !novo;
  // A new item's id is its line's recno alone: the workstation of a till's
  // item is a column of its own, never a part of the id.
  if (novo) id_ = QString::number(proximoRecno(Sessao, Chamada));
  else id_ = id;
  // The product by the code and company the caller passes (a till item too).
  Registro p = registro(
      QStringLiteral("select recno,descricao from estoque where") + chaveProduto(Chamada.Codigo, Chamada.Empresa),
      rede);
  if (p.vazio() && tilCaixa(Chamada.Origem))
    p = registro(QStringLiteral("select recno,descricao from estoque where codigofornecedor=") + q(Chamada.Codigo) +
                     QStringLiteral(" and empresa=") + q(Chamada.Empresa),
                 rede);
  produto_ = p[QStringLiteral("recno")];
  descricao_ = p[QStringLiteral("descricao")];
  if (!produto_.isEmpty()) celulas_ = CelulasGrade(rede, produto_);
  if (existente_) {
    // Only the rows of this item: another line of the same product keeps its own.
    ParametrosSql p{{QStringLiteral("codigo"), Chamada.Codigo}};
    const QString linha = gradelinha::Condicao(TabelaDaChamada(Chamada), id_, MaquinaDaChamada(Sessao, Chamada), p);
    for (const Registro& l : registros(QStringLiteral("select id_grade,qtde from grademovimento where ") + linha +
                                           QStringLiteral(" and codigo=:codigo order by recno"),
                                       p, rede))
      linhas_.append(LinhaGrade{l[QStringLiteral("id_grade")].toLongLong(), l.num(QStringLiteral("qtde"))});
    // What this item took already counts in the cells' balances: it is free
    // again for the item itself.
    if (TipoGradeSaida(Chamada.Tipo))
      for (const LinhaGrade& l : linhas_)
        for (CelulaGrade& c : celulas_)
          if (c.Recno == l.IdGrade) c.Saldo += l.Qtde;
  }
}

QString DistribuicaoGrade::Titulo() const {
  return QStringLiteral(" [") + RotuloTipoGrade(chamada_.Tipo) + QStringLiteral("] Ditribuição da grade de ") +
         descricao_;
}

const CelulaGrade* DistribuicaoGrade::Celula(qint64 IdGrade) const {
  for (const CelulaGrade& c : celulas_)
    if (c.Recno == IdGrade) return &c;
  return nullptr;
}

double DistribuicaoGrade::Distribuido() const {
  double t = 0;
  for (const LinhaGrade& l : linhas_) t += l.Qtde;
  return t;
}

double DistribuicaoGrade::Resta() const {
  // On the places a quantity is stored with (an item of 1,2346 is not closed by
  // a row of 1,235); + 0.0 makes a negative zero plain zero.
  return NasCasas(chamada_.Qtde - Distribuido(), CasasQuantidade) + 0.0;
}

QString DistribuicaoGrade::saldoCurto(qint64 IdGrade, double Qtde) const {
  if (!TipoGradeSaida(chamada_.Tipo) || EstoqueNegativo) return {};
  const CelulaGrade* c = Celula(IdGrade);
  const double saldo = c ? c->Saldo : 0;
  return ComparaNasCasas(Qtde, saldo, CasasQuantidade) > 0 ? QStringLiteral(", quantidade solicitada maior que a disponível !!!") : QString();
}

QString DistribuicaoGrade::EscolheCelula(int Linha, qint64 IdGrade) {
  for (int i = 0; i < linhas_.size(); ++i)
    if (i != Linha && linhas_[i].IdGrade == IdGrade)
      return QStringLiteral(", já existe essa grade lançada altere a quantidade ou lance outra !!!");
  const double propria = Linha >= 0 && Linha < linhas_.size() ? linhas_[Linha].Qtde : 0;
  const double resta = NasCasas(Resta() + propria, CasasQuantidade);
  if (ComparaNasCasas(resta, 0, CasasQuantidade) <= 0) return QStringLiteral(", não existe quantidade alguma para ser transferida !!!");
  const QString curto = saldoCurto(IdGrade, resta);
  if (!curto.isEmpty()) return curto;
  if (Linha >= 0 && Linha < linhas_.size()) linhas_[Linha] = LinhaGrade{IdGrade, resta};
  else linhas_.append(LinhaGrade{IdGrade, resta});
  return {};
}

QString DistribuicaoGrade::MudaQtde(int Linha, double Nova) {
  if (Linha < 0 || Linha >= linhas_.size()) return {};
  const double antiga = linhas_[Linha].Qtde;
  if (ComparaNasCasas(Nova - antiga, Resta(), CasasQuantidade) > 0)
    return QStringLiteral(", quantidade solicitada maior que a definida para distribuir !!!");
  if (Nova < 0) return QStringLiteral(", não é permitido valores negativos !!!");
  if (Nova > antiga && !saldoCurto(linhas_[Linha].IdGrade, Nova).isEmpty())
    return QStringLiteral(", quantidade solicitada maior que a disponível, verifique !!!");
  linhas_[Linha].Qtde = Nova;
  return {};
}

void DistribuicaoGrade::Exclui(int Linha) {
  if (Linha >= 0 && Linha < linhas_.size()) linhas_.removeAt(Linha);
}

QString DistribuicaoGrade::Confirma() {
  if (chamada_.Adiada) return id_;
  QString id = id_;
  if (!existente_) {
    // The id drawn at opening may have been taken meanwhile by another item.
    while (recnoOcupado(sessao_, chamada_, id.toLongLong())) id = QString::number(proximoRecno(sessao_, chamada_));
  }
  GravaLinhasGrade(sessao_, chamada_, id, linhas_);
  id_ = id;
  existente_ = true;
  return id;
}

void GravaLinhasGrade(const SessaoPrograma& Sessao, const ChamadaGrade& Chamada, const QString& Id,
                      const QList<LinhaGrade>& Linhas, TZConnection* Conexao) {
  if (!Conexao) Conexao = redeDa(Sessao.Rede);
  ExecutaLancamento(
      [&] {
        const QString tabela = TabelaDaChamada(Chamada), maquina = MaquinaDaChamada(Sessao, Chamada);
        // An exit, where the cells may not go negative, takes each cell for
        // itself and checks its balance again as stored now: two
        // workstations giving the last unit of a cell give it once.
        const bool confereSaldo = TipoGradeSaida(Chamada.Tipo) && !EstoqueNegativo;
        TZConnection* conexao = Conexao ? Conexao : ConexaoDoLancamentoAberto();
        // Each cell is held first, before the line's movements, as the stock
        // adjustment and the till's grid sale hold it: a cell another
        // workstation deleted since the distribution opened refuses the
        // posting, a deletion in progress waits and then sees the movement,
        // and a movement of the cell another workstation is storing is waited
        // for at the cell, never halfway through this line's rows. The cells
        // are taken in the order of their numbers, so two postings of one
        // product's cells never hold them crosswise. The cells the line's old
        // movements leave (a size the line no longer takes, now 0) are held
        // too, as their movements are deleted here; one of them deleted
        // meanwhile has nothing left to hold and does not refuse the line.
        QList<qint64> celulas, antigas;
        for (const LinhaGrade& l : Linhas)
          if (l.Qtde != 0 && !celulas.contains(l.IdGrade)) celulas << l.IdGrade;
        {
          ParametrosSql p;
          TZQuery velhas(conexao);
          AbreConsultaParametros(&velhas, conexao,
                                 QStringLiteral("select distinct id_grade from grademovimento where ") +
                                     gradelinha::Condicao(tabela, Id, maquina, p),
                                 p);
          for (velhas.First(); !velhas.Eof(); velhas.Next()) {
            const qint64 c = velhas.Fields(0)->AsLargeInt();
            if (!celulas.contains(c)) antigas << c;
          }
        }
        QList<qint64> todas = celulas + antigas;
        std::sort(todas.begin(), todas.end());
        for (const qint64 c : todas) {
          TZQuery celula(conexao);
          AbreConsultaParametros(&celula, conexao,
                                 QStringLiteral("select recno from grade where recno=:grade ") +
                                     (confereSaldo ? QStringLiteral("for update") : QStringLiteral("lock in share mode")),
                                 {{QStringLiteral("grade"), c}});
          if (celula.IsEmpty() && !antigas.contains(c))
            throw ERecusaLancamento(QStringLiteral(", uma célula da grade do produto [") + Chamada.Codigo +
                                    QStringLiteral("] foi excluída em outra estação, distribua a grade outra vez, "
                                                   "nada foi gravado !!!"));
        }
        ParametrosSql linha;
        ExecutaSqlLancamento(
            QStringLiteral("delete from grademovimento where ") + gradelinha::Condicao(tabela, Id, maquina, linha),
            linha, Conexao);
        for (const LinhaGrade& l : Linhas) {
          if (l.Qtde == 0) continue;
          if (confereSaldo && ComparaNasCasas(l.Qtde, SaldoCelulaTravada(Conexao, l.IdGrade), CasasQuantidade) > 0)
            throw ERecusaLancamento(QStringLiteral(", quantidade solicitada maior que a disponível !!!"));
          ExecutaSqlLancamento(
              QStringLiteral("insert into grademovimento (tabela,id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero,"
                             "maquina) values (:tabela,:id,:grade,:tipo,:qtde,:codigo,:empresa,:numero,:maquina)"),
              {{QStringLiteral("tabela"), tabela},
               {QStringLiteral("id"), Id.trimmed()},
               {QStringLiteral("grade"), l.IdGrade},
               {QStringLiteral("tipo"), Chamada.Tipo},
               {QStringLiteral("qtde"), l.Qtde},
               {QStringLiteral("codigo"), Chamada.Codigo},
               {QStringLiteral("empresa"), Chamada.Empresa},
               {QStringLiteral("numero"), Chamada.Numero},
               {QStringLiteral("maquina"), maquina}},
              Conexao);
        }
      },
      Conexao);
}

QString DistribuicaoGrade::ResultadoSemConfirmar() const {
  return chamada_.Origem == u"estoque" ? id_ : QStringLiteral("0");
}

QString PerguntaConcluirGrade(const QString& Usuario) {
  return texto(Usuario, ", ja foram distribuídos todos os itens deseja concluir a operação ?");
}

QString GradeAbortadaTexto(const QString& Usuario) {
  return texto(Usuario, ", a transação não foi concluída a operação anterior será abortada !!!");
}
