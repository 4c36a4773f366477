// The phone and e-mail book's rules.
#include "customers/TelefoneRegras.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace agenda {

// The rows are indexed by the enum's value, so they must stand in the order of Fonte: a source
// added to the enum needs its row at the same position. The table is built on the first call and
// lives until the program ends, so the reference may be kept.
const DadosFonte& DadosDaFonte(Fonte F) {
  auto recusa = [](const char* Quem) -> QString {
    return QStringLiteral("Você não tem direito a Alterar ") + QString::fromUtf8(Quem) +
           QStringLiteral(". Fale com o Supervisor do Sistema !!!");
  };
  static const DadosFonte fontes[] = {
      {"cliente", "cliente", "select * from cliente order by fantasia limit 0,50", " Clientes", "Apelido", "fantasia",
       "AeiAlterarCliente", recusa("Cliente")},
      {"fornec", "fornec", "select * from fornec order by fantasia limit 0,50", " Fornecedores", "Contato", "fantasia",
       "AeiAlterarFornec", recusa("Fornecedor")},
      {"vendedor", "vendedor", "select * from vendedor order by nome", "  Funcionários", "Apelido", "nome",
       "VendedorAlterar", recusa("Vendedor")},
      {"amigo", "amigos", "select * from amigos order by nome", " Parceiros", "Nascimento", "nome", "", ""},
      {"clipot", "clipot", "select * from clipot order by fantasia limit 0,50", " Clientes Potenciais", "Apelido",
       "fantasia", "clientepotencialalterar", recusa("Cliente Potencial")},
      {"indicador", "indica", "select * from indica order by Indicacao", " Parceiro Indicador", "", "Indicacao", "",
       ""},
      {"revenda", "revenda", "select * from revenda order by fantasia", "  Revenda", "Contato", "fantasia",
       "revendaalterar", recusa("Revenda")},
  };
  return fontes[static_cast<int>(F)];
}

Fonte PrimeiraFonte(bool VerCliente, bool VerFornecedor) {
  return VerCliente ? Fonte::Cliente : VerFornecedor ? Fonte::Fornecedor : Fonte::Vendedor;
}

QString TextoPesquisa(const QString& Atual, QChar Tecla) {
  if (Tecla == u'\'' || Tecla == u'"' || Tecla.isSpace()) return Atual;
  return Atual + QString(Tecla).toUpper();
}

// With "AN" typed, the customers are reopened with fantasia like 'AN%'. Sql stays empty when
// Localiza is set, so the caller must test Localiza before opening anything.
ComandoPesquisa PesquisaNaFonte(Fonte F, const QString& Texto) {
  ComandoPesquisa c;
  const QString like = Texto + u'%';
  switch (F) {
    case Fonte::Vendedor:
    case Fonte::Amigo:
      c.Localiza = true;
      break;
    case Fonte::Indicador:
      c.Sql = QStringLiteral("select * from indica where Indicacao like :t order by Indicacao");
      c.Parametros = {{QStringLiteral("t"), like}};
      break;
    // Customers, suppliers, prospects and resellers come here: their tables share the Fantasia
    // column, while the referrers' name is in Indicacao.
    default:
      c.Sql = QStringLiteral("select * from ") + DadosDaFonte(F).Tabela +
              QStringLiteral(" where Fantasia like :t order by fantasia");
      c.Parametros = {{QStringLiteral("t"), like}};
  }
  return c;
}

QString RecusaEdicao(Fonte F, const std::function<bool(const QString&)>& TemDireito) {
  const DadosFonte& d = DadosDaFonte(F);
  // A source with no right named (partners, referrers) is allowed without asking TemDireito.
  if (d.Direito.isEmpty() || TemDireito(d.Direito)) return {};
  return d.Recusa;
}

QString SqlIndicadorDoCliente() { return QStringLiteral("select * from indica where Indicacao=:indicacao"); }
QString SqlContatosDoCliente() {
  return QStringLiteral("select * from contat where Fantasia=:fantasia order by contato");
}

QString RecusaParceiro(const QString& Nome) {
  return Nome.trimmed().isEmpty() ? QStringLiteral("O Nome não pode Ficar em Branco !!!") : QString();
}

// The name is part of the delete's condition, so the count of deleted rows tells whether the
// partner was still the one shown. A NULL name is matched as an empty one.
QString ExcluiParceiro(TZConnection* Rede, qint64 Recno, const QString& Nome, const QString& Usuario) {
  // Only while the row still holds the name the user was asked about: one
  // another workstation renamed meanwhile is another partner now.
  qint64 excluidos = 0;
  ExecutaLancamento(
      [&] {
        // Assigned and not added up, so a repeated posting reports its last run.
        excluidos = ExecutaSqlLancamentoContando(
            QStringLiteral("delete from amigos where recno=:r and coalesce(nome,'')=:n"),
            {{QStringLiteral("r"), Recno}, {QStringLiteral("n"), Nome}}, Rede);
      },
      Rede);
  if (excluidos == 0)
    return QStringLiteral("o parceiro [") + Nome +
           QStringLiteral("] foi alterado ou excluído em outra estação: nada foi excluído !!!");
  // Logged after the posting has ended: a delete that was undone or found no row leaves no entry
  // saying it happened.
  GravaLog(QStringLiteral("Exclusão"), QStringLiteral("Exclusão em Amigos:") + Nome, Usuario);
  return {};
}

QString DonoDoEmail(TZConnection* Rede, const QString& Email) {
  const QString t = Email.trimmed().toUpper();
  // An empty text is the beginning of any address, so without this return a blank field would name
  // the first customer with an e-mail.
  if (t.isEmpty()) return {};
  // The address as typed: an "_" or "%" in it is part of the address, not a
  // stand-in that would name another customer's ("ana_b" for "ana.b").
  const QString padrao = PadraoComecaCom(t);
  // When several customers share the beginning, the lowest recno wins, so the same text names the
  // same customer again.
  return PrimeiroValorSql(Rede,
                          QStringLiteral("select fantasia from cliente where email like :e1 or email1 like :e2 "
                                         "order by recno limit 1"),
                          {{QStringLiteral("e1"), padrao}, {QStringLiteral("e2"), padrao}});
}

}  // namespace agenda
