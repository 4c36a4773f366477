#include "organizer/OrganizadorPagamento.h"

#include <QLocale>

#include "organizer/OrganizadorSql.h"

namespace {

const QString FimDeLinhaPagamento = QStringLiteral("\r\n");

QList<RecebivelAtividade> recebiveisDe(TZConnection* Rede, const QString& Tabela, const ValoresOrganizador& V) {
  QList<RecebivelAtividade> r;
  for (const QStringList& l : LinhasOrganizador(
           Rede,
           QStringLiteral("select recno,documento,date_format(datavencimento,'%Y-%m-%d'),cast(valorprevisto as char),"
                          "date_format(datapagamento,'%Y-%m-%d'),cast(valorreal as char) from ") +
               Tabela +
               QStringLiteral(" where cliente=:cliente and empresa=:empresa and documento like :numero escape '!' "
                              "order by datavencimento,recno"),
           V)) {
    RecebivelAtividade x;
    x.Recno = l.value(0).toInt();
    x.Documento = l.value(1);
    x.Vencimento = l.value(2);
    x.ValorPrevisto = l.value(3).toDouble();
    x.Pagamento = l.value(4);
    x.ValorReal = l.value(5).toDouble();
    r << x;
  }
  return r;
}

}  // namespace

QList<RecebivelAtividade> RecebiveisAtividade(TZConnection* Rede, const QString& Numero, const QString& Cliente,
                                              const QString& Empresa) {
  QString literal = Numero;
  literal.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
  const ValoresOrganizador v{{QStringLiteral("cliente"), Cliente},
                             {QStringLiteral("empresa"), Empresa},
                             {QStringLiteral("numero"), QString(literal + u'%')}};
  auto r = recebiveisDe(Rede, QStringLiteral("recpag"), v);
  return r.isEmpty() ? recebiveisDe(Rede, QStringLiteral("hstconta"), v) : r;
}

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

QString EmpresaDoPagamento(const QString& SetorUsuario, const QString& EmpresaAtividade) {
  return SetorUsuario.trimmed().isEmpty() ? EmpresaAtividade : SetorUsuario;
}

QString LinhaPagamentoAtividade(const RecebivelAtividade& Primeiro, const QString& Apelido) {
  return QStringLiteral("Pagamento ") + Primeiro.Documento + QStringLiteral(" R$ ") +
         QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(Primeiro.ValorPrevisto), 'f', 2) +
         QStringLiteral("  Usuário:") + Apelido;
}

QString CnpjBoleto(const QString& Cgc) {
  return Cgc.left(2) + u'.' + Cgc.mid(2, 3) + u'.' + Cgc.mid(5, 3) + Cgc.mid(8, 8);
}

QString ComplementoBoleto(const SacadoBoleto& S) {
  QString t;
  if (!S.Cgc.trimmed().isEmpty()) {
    const QString cnpj = CnpjBoleto(S.Cgc);
    if (S.Nome != S.Fantasia)
      t = S.Nome + QStringLiteral(" (") + S.Fantasia.left(10) + QStringLiteral(")   CNPJ:") + cnpj;
    else
      t = S.Nome + QStringLiteral("  CNPJ:") + cnpj;
  } else {
    t = S.Nome + QStringLiteral("   CPF:") + S.Cpf;
  }
  t += FimDeLinhaPagamento;
  if (!S.EnderecoCob.trimmed().isEmpty())
    t += S.EnderecoCob + u' ' + S.BairroCob + FimDeLinhaPagamento + S.CidadeCob + QStringLiteral(" - ") + S.UfCob +
         QStringLiteral(" - Cep:") + S.CepCob;
  else
    t += S.Endereco + u' ' + S.Bairro + FimDeLinhaPagamento + S.Cidade + QStringLiteral(" - ") + S.Uf +
         QStringLiteral(" - Cep:") + S.Cep;
  return t;
}
