/*
 * Lists the receivables posted for an activity, decides whether a payment may be generated, notes
 * the payment in the activity's description and fills the work table the bank slips are printed
 * from. The list from RecebiveisAtividade feeds the payment check, the note and the slips. Because
 * that list can be old by the time slips are issued, PreencheBoletosAtividade reads each
 * receivable again and compares it with what was listed. Business data goes through the S.Rede
 * connection and the work table through S.Tmp, so slip rows are inserted after the transaction on
 * S.Rede has ended.
 */
#include "organizer/OrganizadorPagamento.h"

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/boleto/KvBoletoTexto.h"
#include "organizer/OrganizadorSql.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/EntradasDoDocumento.h"

namespace {

// Joins the lines of the payer text and also goes in front of a payment note, so the note starts
// on its own line of the description.
const QString FimDeLinhaPagamento = QStringLiteral("\r\n");

// Reads one of the two tables, which must share these column names. V has to carry both "cliente"
// and "numero", the parameters the condition binds.
QList<RecebivelAtividade> recebiveisDe(TZConnection* Rede, const QString& Tabela, const ValoresOrganizador& V) {
  QList<RecebivelAtividade> r;
  // The order decides which entry the payment note quotes: entries due on the same day fall back
  // on recno, so the first one is the same at each reading. MySQL puts an entry without a due date
  // ahead of the dated ones.
  for (const QStringList& l : LinhasOrganizador(
           Rede,
           QStringLiteral("select recno,documento,date_format(datavencimento,'%Y-%m-%d'),cast(valorprevisto as char),"
                          "date_format(datapagamento,'%Y-%m-%d'),cast(valorreal as char),coalesce(tipo,''),"
                          "coalesce(numerodocumento,'') from ") +
               Tabela +
               QStringLiteral(" where cliente=:cliente and ") +
               CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("numero")) +
               QStringLiteral(" order by datavencimento,recno"),
           V)) {
    RecebivelAtividade x;
    x.Recno = l.value(0).toInt();
    x.Documento = l.value(1);
    x.Vencimento = l.value(2);
    // An empty value text converts to 0, so an entry with no amount does not stop the listing.
    x.ValorPrevisto = l.value(3).toDouble();
    x.Pagamento = l.value(4);
    x.ValorReal = l.value(5).toDouble();
    // Trimmed and upper-cased exactly as the slip routine does with the stored kind. Both sides
    // must stay alike, or a difference in case or blanks would read as a change made at another
    // workstation.
    x.Tipo = l.value(6).trimmed().toUpper();
    x.NumeroDocumento = l.value(7).trimmed();
    // Remembers the table the row came from: recno alone does not identify an entry, and the slip
    // routine chooses its table, its locking and its checks by this.
    x.Origem = Tabela;
    r << x;
  }
  return r;
}

}  // namespace

QList<RecebivelAtividade> RecebiveisAtividade(TZConnection* Rede, const QString& Numero, const QString& Cliente) {
  // The activity's own entries: its number, or its number with "-" and a suffix.
  // Whatever company they went under: a user with a sector posts them under it.
  const ValoresOrganizador v{{QStringLiteral("cliente"), Cliente}, {QStringLiteral("numero"), Numero}};
  // The archive is consulted when recpag holds nothing for the activity. With two entries still in
  // recpag and one archived, the list has the two.
  auto r = recebiveisDe(Rede, QStringLiteral("recpag"), v);
  return r.isEmpty() ? recebiveisDe(Rede, QStringLiteral("hstconta"), v) : r;
}

// Returns the message to show, or an empty text when the payment may go on. An archived entry
// blocks it as well, since the list falls back on the archive.
QString ChecaPagamentoAtividade(const QList<RecebivelAtividade>& Listados, Currency Valor, const QString& Apelido,
                                const QString& Numero) {
  if (!Listados.isEmpty())
    return Apelido +
           QStringLiteral(" não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, "
                          "para tal é necessário excluir todos os pagamentos referentes a [") +
           Numero + QStringLiteral("] no Módulo Financeiro.");
  if (Valor == Currency()) return Apelido + QStringLiteral(" não é possível gerar pagamento com Valor zerado !!!");
  return {};
}

// A sector made of blanks counts as none. Sector "02" with activity company "01" gives "02";
// sector "  " gives "01".
QString EmpresaDoPagamento(const QString& SetorUsuario, const QString& EmpresaAtividade) {
  return SetorUsuario.trimmed().isEmpty() ? EmpresaAtividade : SetorUsuario;
}

QString LinhaPagamentoAtividade(const RecebivelAtividade& Primeiro, const QString& Apelido) {
  // Quotes the planned value, not the amount paid, rounded before it becomes text.
  return QStringLiteral("Pagamento ") + Primeiro.Documento + QStringLiteral(" R$ ") +
         TextoDinheiro(ArredondaDinheiro(Primeiro.ValorPrevisto)) +
         QStringLiteral("  Usuário:") + Apelido;
}

// Works by position and adds just the two dots, so the stored text must already have its slash as
// the ninth character and its dash. In "12345678/0001-95" the pieces are "12", "345", "678" and
// "/0001-95".
QString CnpjBoleto(const QString& Cgc) {
  return Cgc.left(2) + u'.' + Cgc.mid(2, 3) + u'.' + Cgc.mid(5, 3) + Cgc.mid(8, 8);
}

// Builds three lines: the payer, the street with its district, and the city with state and postal
// code. The last one has no line break after it.
QString ComplementoBoleto(const SacadoBoleto& S) {
  QString t;
  if (!S.Cgc.trimmed().isEmpty()) {
    const QString cnpj = CnpjBoleto(S.Cgc);
    // The trade name is added when it differs in any way from the name, even in case, and is cut
    // to ten characters: "ABCDEFGHIJKL" prints as "(ABCDEFGHIJ)".
    if (S.Nome != S.Fantasia)
      t = S.Nome + QStringLiteral(" (") + S.Fantasia.left(10) + QStringLiteral(")   CNPJ:") + cnpj;
    else
      t = S.Nome + QStringLiteral("  CNPJ:") + cnpj;
  } else {
    t = S.Nome + QStringLiteral("   CPF:") + S.Cpf;
  }
  t += FimDeLinhaPagamento;
  // The billing street alone decides, and the whole address then comes from one set of fields, so
  // a billing street is never printed with the main address's city.
  if (!S.EnderecoCob.trimmed().isEmpty())
    t += S.EnderecoCob + u' ' + S.BairroCob + FimDeLinhaPagamento + S.CidadeCob + QStringLiteral(" - ") + S.UfCob +
         QStringLiteral(" - Cep:") + S.CepCob;
  else
    t += S.Endereco + u' ' + S.Bairro + FimDeLinhaPagamento + S.Cidade + QStringLiteral(" - ") + S.Uf +
         QStringLiteral(" - Cep:") + S.Cep;
  return t;
}

Currency ValorDaAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& Numero) {
  // The table name is joined into the SQL text, where it cannot be a bound parameter, so just
  // these two names are let through. Another name, a missing row and a null total all give zero,
  // which ChecaPagamentoAtividade refuses.
  if (TabelaAtividade != u"atendcli" && TabelaAtividade != u"concluid") return Currency();
  return LinhasOrganizador(Rede,
                           QStringLiteral("select cast(coalesce(total,0) as char) from ") + TabelaAtividade +
                               QStringLiteral(" where numero=:n limit 0,1"),
                           {{QStringLiteral("n"), Numero}})
      .value(0)
      .value(0)
      .toDouble();
}

// An unknown user and one without a sector both give an empty text, which makes EmpresaDoPagamento
// use the activity's company.
QString SetorDoUsuario(TZConnection* Rede, const QString& Apelido) {
  return LinhasOrganizador(Rede, QStringLiteral("select coalesce(setor,'') from vendedor where apelido=:a limit 0,1"),
                           {{QStringLiteral("a"), Apelido}})
      .value(0)
      .value(0)
      .trimmed();
}

bool AnotaPagamentoAtividade(TZConnection* Rede, const QString& TabelaAtividade, const QString& Numero,
                             const QString& Linha) {
  if (TabelaAtividade != u"atendcli" && TabelaAtividade != u"concluid") return false;
  // The coalesce matters: in MySQL, concat with a null gives null, and an activity with no
  // description yet would lose the note. The row count tells the caller whether the activity was
  // found.
  return ExecutaOrganizador(
             Rede,
             QStringLiteral("update ") + TabelaAtividade +
                 QStringLiteral(" set problema=concat(coalesce(problema,''),:linha) where numero=:n"),
             {{QStringLiteral("linha"), QString(FimDeLinhaPagamento + Linha)}, {QStringLiteral("n"), Numero}}) > 0;
}

void AnotaPagamentoNoLancamento(TZConnection* Rede, const QString& TabelaAtividade, const QString& Numero,
                                const QString& Cliente, const QString& Apelido) {
  // Read again here so the note quotes the entries as this posting left them. With no entry there
  // is nothing to note, and the posting goes on.
  const QList<RecebivelAtividade> r = RecebiveisAtividade(Rede, Numero, Cliente);
  if (r.isEmpty()) return;
  if (!AnotaPagamentoAtividade(Rede, TabelaAtividade, Numero, LinhaPagamentoAtividade(r.first(), Apelido)))
    throw ERecusaLancamento(Apelido + QStringLiteral(", a atividade [") + Numero +
                            QStringLiteral("] foi excluída ou movida em outra estação e os pagamentos não foram "
                                           "gravados !!!"));
}

BoletosAtividade PreencheBoletosAtividade(const SessaoFinanceiro& S, const QList<RecebivelAtividade>& Recebiveis,
                                          const QString& ClienteAtividade) {
  BoletosAtividade r;
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempboleto"));
  // Emptied before the transaction starts, so when the receivables are refused no slip from an
  // earlier run remains to be printed.
  ExecutaSql(QStringLiteral("delete from ") + tabela, S.Tmp);
  // Carries what was read under lock to the inserts made afterwards: the listed receivable, its
  // stored columns, its payer and the slip's number.
  struct LinhaBoletoAtividade {
    RecebivelAtividade X;
    QStringList V;
    SacadoBoleto Sacado;
    QString Numero;
  };
  QList<LinhaBoletoAtividade> linhas;
  // The receivables read on their locked rows and numbered in one transaction: one
  // another workstation deleted, settled or issued its boleto for since the list
  // was read refuses them all before any number is drawn, so no boleto goes out
  // for a paid receivable, for none, or beside the other workstation's.
  ExecutaLancamento(
      [&] {
        // The list and the notices live outside this block, so they start empty here; if the block
        // ran again, nothing would appear twice.
        linhas.clear();
        r.Avisos.clear();
        QString recusa;
        // Keeps the first reason found. The loop goes on to the end and the exception is raised
        // after it.
        const auto recusaTitulo = [&](const QString& Documento, const QString& Motivo) {
          if (recusa.isEmpty())
            recusa = S.Apelido() + QStringLiteral(", o título ") + Documento + Motivo +
                     QStringLiteral(": nenhum boleto foi gerado, emita os boletos de novo !!!");
        };
        for (const RecebivelAtividade& x : Recebiveis) {
          const bool arquivado = x.Origem == u"hstconta";
          // Reduces the origin to one of two fixed table names before it enters the SQL text.
          const QString origem = arquivado ? QStringLiteral("hstconta") : QStringLiteral("recpag");
          TZQuery q(S.Rede);
          if (!AbreConsultaParametros(
                  &q, S.Rede,
                  QStringLiteral("select date_format(datadocumento,'%Y-%m-%d'),coalesce(numerodocumento,''),"
                                 "date_format(datavencimento,'%Y-%m-%d'),coalesce(nf,''),cast(valorprevisto as char),"
                                 "documento,cliente,coalesce(clienteconta,''),coalesce(tipo,''),coalesce(empresa,'') from ") +
                      origem + QStringLiteral(" where recno=:r") +
                      (arquivado ? QString() : QStringLiteral(" for update")),
                  {{QStringLiteral("r"), x.Recno}}))
            throw EKvErro(QStringLiteral("Não foi possível ler os títulos do boleto"));
          if (q.IsEmpty()) {
            // An archived entry that is gone is passed over without a refusal or a notice.
            if (!arquivado)
              recusaTitulo(x.Documento, QStringLiteral(" foi excluído do contas a receber, talvez em outra estação"));
            continue;
          }
          QStringList v;
          // Columns are kept by position and used that way below: 1 is the slip number, 6 the
          // customer, 7 the account, 8 the kind and 9 the company. A change to the select must
          // keep this order.
          for (int i = 0; i < q.FieldCount(); ++i) v << q.Fields(i)->AsString();
          if (!arquivado) {
            const QString tipo = v.value(8).trimmed().toUpper();
            // A changed kind is tested first. The number test concerns a receivable listed without
            // an all-digit number that has one now; one listed with such a number passes, so its
            // slip can be printed again under the stored number.
            if (tipo != x.Tipo)
              recusaTitulo(x.Documento, QStringLiteral(" foi baixado ou alterado em outra estação (o tipo de ") +
                                            x.Tipo + QStringLiteral(" para ") + tipo + u')');
            else if (!kvboleto::SoTemDigitos(x.NumeroDocumento) && kvboleto::SoTemDigitos(v.value(1).trimmed()))
              recusaTitulo(x.Documento, QStringLiteral(" teve o boleto emitido em outra estação (nosso número ") +
                                            v.value(1).trimmed() + u')');
          }
          const auto c = LinhasOrganizador(
              S.Rede,
              QStringLiteral("select coalesce(nome,''),coalesce(fantasia,''),coalesce(cgc,''),coalesce(cpf,''),"
                             "coalesce(endereco,''),coalesce(bairro,''),coalesce(cidade,''),coalesce(uf,''),"
                             "coalesce(cep,''),coalesce(enderecocob,''),coalesce(bairrocob,''),coalesce(cidadecob,''),"
                             "coalesce(ufcob,''),coalesce(cepcob,'') from cliente where fantasia=:f") +
                  // The payer is the customer of the receivable's company: a
                  // name another shop's customer bears too (entered first)
                  // would put that one's CNPJ and address on the boleto.
                  EmpresaPrimeiroSql(),
              {{QStringLiteral("f"), v.value(6)}, {QStringLiteral("empresa"), v.value(9)}});
          // Leaving the entry out here, before the draw, means no number is spent on a slip that
          // will not exist.
          if (c.isEmpty()) {
            r.Avisos << S.Apelido() + QStringLiteral(", Cliente [") + ClienteAtividade +
                            QStringLiteral("] não encontrado no arquivo de clientes !!!");
            continue;
          }
          const QStringList& k = c.first();
          // The payer is filled by position, so the select above and the fields of SacadoBoleto
          // must keep the same order.
          linhas.append({x, v,
                         SacadoBoleto{k.value(0), k.value(1), k.value(2), k.value(3), k.value(4), k.value(5),
                                      k.value(6), k.value(7), k.value(8), k.value(9), k.value(10), k.value(11),
                                      k.value(12), k.value(13)},
                         v.value(1).trimmed()});
        }
        // Must stay between the reading loop and the draw: one refused receivable stops the whole
        // batch while no number has been taken yet.
        if (!recusa.isEmpty()) throw ERecusaLancamento(recusa);
        // A slip needs its own number: a receivable without one draws it from its account.
        for (LinhaBoletoAtividade& b : linhas)
          if (b.Numero.isEmpty() && b.X.Origem != u"hstconta" && !b.V.value(7).isEmpty())
            b.Numero = boletobancario::SorteiaNossoNumero(S, b.V.value(7), b.X.Recno);
      },
      S.Rede);
  for (const LinhaBoletoAtividade& b : linhas) {
    const RecebivelAtividade& x = b.X;
    const QStringList& v = b.V;
    const QString origem = x.Origem == u"hstconta" ? QStringLiteral("hstconta") : QStringLiteral("recpag");
    const SacadoBoleto& sacado = b.Sacado;
    const QString& numero = b.Numero;
    // An empty date is stored as null rather than as an empty text. The values are those read in
    // the transaction, not those of the list the caller passed.
    ExecutaSqlLancamento(
        QStringLiteral("insert into ") + tabela +
            QStringLiteral(" (Recno,DataDocumento,DataVencimento,ValorPrevisto,Documento,Complemento,ClienteConta,"
                           "Cliente,NumeroDocumento,nf,Empresa) values (:recno,:emissao,:vencimento,:valor,:documento,"
                           ":complemento,:conta,:cliente,:numero,:nf,:empresa)"),
        // Only a receivable's row bears its number: an archived entry's number is the
        // archive's, which may be no receivable's or another's, and the slip routines
        // would hold the slip against that one (refuse it as deleted or changed, or
        // number it). Its row bears that number negated (the column is the table's
        // key, so it cannot be left out), which names no receivable.
        {{QStringLiteral("recno"), origem == u"recpag" ? x.Recno : -x.Recno},
         {QStringLiteral("emissao"), v.value(0).isEmpty() ? QVariant() : QVariant(v.value(0))},
         {QStringLiteral("vencimento"), v.value(2).isEmpty() ? QVariant() : QVariant(v.value(2))},
         {QStringLiteral("valor"), v.value(4)},
         {QStringLiteral("documento"), v.value(5)},
         {QStringLiteral("complemento"), ComplementoBoleto(sacado)},
         {QStringLiteral("conta"), v.value(7)},
         {QStringLiteral("cliente"), v.value(6)},
         {QStringLiteral("numero"), numero},
         {QStringLiteral("nf"), v.value(3)},
         // The receivable's company: the slip window reads the payer (name,
         // document, address on the slip and in the remittance) by it.
         {QStringLiteral("empresa"), v.value(9)}},
        S.Tmp);
    // Counts the slips really written: of three receivables, one with an unregistered customer,
    // Linhas ends at 2 and Avisos holds one notice.
    ++r.Linhas;
  }
  return r;
}
