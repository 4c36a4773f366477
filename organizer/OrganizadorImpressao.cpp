/*
 * Describes the organizer's printed listings and gathers the data they and the service note need.
 * EntradasImpressaoOrganizador offers the entries by text, and ListagemDaEntrada turns the chosen
 * text back into its columns. SqlListagemOrganizador then builds the query around the tail it is
 * given, whose values the caller has to bind. ContatoDaNotaServico serves the note, looking up the
 * customer's address and phones.
 */
#include "organizer/OrganizadorImpressao.h"

#include <algorithm>

#include "common/core/LinhaDaEmpresa.h"
#include "organizer/OrganizadorSql.h"

namespace {

// Each text is both what the user picks and the key ListagemDaEntrada compares, so the two uses
// share one constant.
const QString kSintetica = QStringLiteral("Listagem Sintética");
const QString kAssunto = QStringLiteral("Listagem Sintética com assunto");
const QString kResumo = QStringLiteral("Listagem Sintética com Resumo da Atividade");

// The widths come in column order, one for each of the nine columns. The field names must be among
// the columns SqlListagemOrganizador selects, under the alias where there is one.
QList<ColunaListagemOrganizador> colunasSinteticas(const int (&l)[9]) {
  return {{QStringLiteral("Número"), l[0], QStringLiteral("numero")},
          {QStringLiteral("Responsável"), l[1], QStringLiteral("responsavel")},
          {QStringLiteral("Setor"), l[2], QStringLiteral("setor")},
          {QStringLiteral("início"), l[3], QStringLiteral("inicio"), true},
          {QStringLiteral("Criador"), l[4], QStringLiteral("atendente")},
          {QStringLiteral("Cliente"), l[5], QStringLiteral("cliente")},
          {QStringLiteral("Contato"), l[6], QStringLiteral("contato")},
          {QStringLiteral("Tipo"), l[7], QStringLiteral("resumoproblema"), false, true},
          {QStringLiteral("Prazo"), l[8], QStringLiteral("prazoconclusao"), true}};
}

// Built on the first call and not changed afterwards, so the pointers ListagemDaEntrada hands out
// remain valid.
const QList<ListagemOrganizador>& listagens() {
  static const QList<ListagemOrganizador> l = [] {
    QList<ListagemOrganizador> r;
    r.append({kSintetica, QStringLiteral("Registro de Atividades Sintético"),
              colunasSinteticas({72, 64, 56, 64, 78, 150, 90, 80, 52}), false});
    r.append({kResumo, kResumo, colunasSinteticas({74, 60, 60, 54, 80, 150, 102, 80, 60}), true});
    r.append({kAssunto,
              kAssunto,
              {{QStringLiteral("Assunto"), 126, QStringLiteral("assunto")},
               {QStringLiteral("Responsável"), 70, QStringLiteral("responsavel")},
               {QStringLiteral("Número"), 70, QStringLiteral("numero")},
               {QStringLiteral("Setor"), 64, QStringLiteral("setor")},
               {QStringLiteral("início"), 50, QStringLiteral("inicio"), true},
               {QStringLiteral("Cliente"), 150, QStringLiteral("cliente")},
               {QStringLiteral("Contato"), 102, QStringLiteral("contato")},
               {QStringLiteral("Prazo"), 80, QStringLiteral("prazoconclusao"), true, true}},
              true});
    return r;
  }();
  return l;
}

}  // namespace

QStringList EntradasImpressaoOrganizador(bool ModeloOrdemExterna) {
  QStringList e{kSintetica, kAssunto, kResumo, QStringLiteral("Nota de Serviço")};
  if (ModeloOrdemExterna) e << QStringLiteral("Ordem de serviço externa");
  // Ignoring case puts "com assunto" before "com Resumo"; a plain comparison would put the capital
  // R first. As the optional entry is sorted in as well, go by the text and not by the position.
  std::sort(e.begin(), e.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return e;
}

const ListagemOrganizador* ListagemDaEntrada(const QString& Entrada) {
  for (const ListagemOrganizador& l : listagens())
    if (l.Entrada == Entrada) return &l;
  // The service note and the external order are entries without columns, so the caller must expect
  // null.
  return nullptr;
}

// Distinct folds the repeats that the join with the entries produces. The two formatted dates are
// text, "05/03/26", which does not sort by time; abertura carries the start unformatted. Cauda is
// appended after arg has run, so a percent sign in it is left alone.
QString SqlListagemOrganizador(const QString& A, const QString& Cauda) {
  // Every column is the activity's own: the filter may join the progress table,
  // whose like-named columns would make a bare name ambiguous.
  return QStringLiteral("select distinct %1.setor,%1.recno,%1.fim,%1.sistema,%1.responsavel,%1.numero,"
                        "date_format(%1.inicio,'%d/%m/%y') as inicio,%1.versao,"
                        "date_format(%1.prazoconclusao,'%d/%m/%y') as prazoconclusao,%1.contato,%1.empresa,"
                        "%1.assunto,%1.cliente,%1.atendente,%1.problema,%1.resumoproblema,%1.inicio as abertura "
                        "from %1 ")
             .arg(A) +
         Cauda;
}

ContatoNotaServico ContatoDaNotaServico(TZConnection* Rede, const QString& Cliente, const QString& Empresa) {
  ContatoNotaServico c;
  // Both registers by the trade name the activity carries (the prospects' contact
  // column is the date of the contact, which a name never matches); a customer
  // name other shops' customers bear too gives the activity's company's.
  for (const char* tabela : {"cliente", "clipot"}) {
    // Customers are searched before prospects. The company is bound only for the customers, since
    // the prospects' query has no placeholder for it.
    const bool cliente = QLatin1String(tabela) == u"cliente";
    const QList<QStringList> l = LinhasOrganizador(
        Rede,
        QStringLiteral("select endereco,bairro,referencia,fonecomercial,foneresidencial,apelido from %1 "
                       "where fantasia=:cliente")
                .arg(QLatin1String(tabela)) +
            (cliente ? EmpresaPrimeiroSql() : QStringLiteral(" limit 1")),
        cliente ? ValoresOrganizador{{QStringLiteral("cliente"), Cliente}, {QStringLiteral("empresa"), Empresa}}
                : ValoresOrganizador{{QStringLiteral("cliente"), Cliente}});
    if (l.isEmpty()) continue;
    const QStringList& r = l.first();
    // Positions follow the select. Separators are written even beside blank columns: "RUA A",
    // "CENTRO" and no reference give "RUA A CENTRO, ".
    c.Contato = r.value(5);
    c.Endereco = r.value(0) + u' ' + r.value(1) + QStringLiteral(", ") + r.value(2);
    c.Telefone = r.value(3) + u' ' + r.value(4);
    return c;
  }
  // Found in neither register: all fields go back as they were created, and no error is raised.
  return c;
}
