#include "common/UntFuncoesGenericas_Codigos.h"

#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace {

bool& semEsperas() {
  static bool s = false;
  return s;
}

void esperaAleatoria(int limiteMs) {
  if (!semEsperas()) QThread::msleep(QRandomGenerator::global()->bounded(limiteMs));
}

// The server's text of a whole number; none (no row, null) is 0.
qint64 maiorCodigo(TZConnection* rede, const QString& sql) {
  return InteiroDoTexto(kvschema::Valor(rede, sql)).value_or(0);
}

// Draws of NumeroAleatorio tried at random before the free numbers are looked up.
constexpr int SorteiosAleatorios = 50;

}  // namespace

namespace kv::teste {
void semEsperasAleatorias(bool sem) { semEsperas() = sem; }
}  // namespace kv::teste

QString ProximoCodigoDoCadastro(TZConnection* Rede, const QString& TipoTabela, const QString& Empresa,
                                const QString& Teto) {
  const QString tipo = TipoTabela.toLower();
  if (tipo == u"estoque") {
    const QString base = QStringLiteral("select max(CAST(CODIGO AS UNSIGNED)) as codigo from estoque where empresa=") +
                         EntreAspas(Empresa);
    if (Teto.isEmpty()) return CompletaZeros(maiorCodigo(Rede, base) + 1, 10);
    const qint64 teto = InteiroDoTexto(Teto).value_or(0);
    const qint64 largura = Teto.size();
    qint64 n = maiorCodigo(Rede, base + QStringLiteral(" and codigo<=") + QString::number(teto)) + 1;
    if (n > teto ||
        kvschema::TemLinha(Rede, QStringLiteral("select recno from estoque where codigo=") +
                                     EntreAspas(CompletaZeros(n, largura)) + QStringLiteral(" and empresa=") +
                                     EntreAspas(Empresa) + QStringLiteral(" limit 0,1")))
      n = 0;
    return CompletaZeros(n, largura);
  }
  if (tipo == u"cliente") {
    // From the register's counter row: two workstations opening a new
    // customer at once never take the same code.
    const qint64 n = ProximoCodigo(Rede, QStringLiteral("cliente"), QStringLiteral("codigo"));
    return CompletaZeros(
        n > 0 ? n
              : maiorCodigo(Rede, QStringLiteral("select max(CAST(CODIGO AS UNSIGNED)) as codigo from cliente")) + 1,
        10);
  }
  if (tipo == u"pet")
    return InteiroParaTexto(
        maiorCodigo(Rede, QStringLiteral("select max(CAST(CODIGO AS UNSIGNED)) as codigo from petanimal")) + 1);
  return {};
}

qint64 ProximoCodigoParticipante(TZConnection* Rede) {
  // From the counter row both registers share: two workstations registering a
  // customer and a supplier at once never take the same code.
  // Inside a posting a failed draw gives 0, which refuses the posting.
  if (const qint64 n = ProximoCodigo(Rede, QStringLiteral("fornec"), QStringLiteral("codigoparticipante"), nullptr,
                                     {QStringLiteral("cliente.codigoparticipante")});
      n > 0 || EmLancamento(Rede))
    return n;
  const qint64 fornecedores =
      UltimoRecno(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("codigoparticipante"));
  // The highest code of both registers, read at once.
  const qint64 participantes = maiorCodigo(
      Rede,
      QStringLiteral("select greatest(coalesce((select max(CAST(codigoparticipante AS UNSIGNED)) from cliente),0),"
                     "coalesce((select max(CAST(codigoparticipante AS UNSIGNED)) from fornec),0))"));
  return MaiorInteiro64(participantes, fornecedores) + 1;
}

qint64 ProximoNumeroLivre(TZConnection* Rede, const QString& Tabela, const QString& Conexao, const QString& Coluna,
                          const QString& Proposto) {
  if (Conexao.toLower() != u"rede" || !kvschema::NomeSimples(Tabela) || !kvschema::NomeSimples(Coluna)) return 0;
  esperaAleatoria(1000);
  TZConnection* rede = Rede;
  if (!kvschema::TemLinha(rede,
                          QStringLiteral("select recno from %1 where %2=%3").arg(Tabela, Coluna, EntreAspas(Proposto))))
    return InteiroDoTexto(Proposto).value_or(0);
  esperaAleatoria(3000);
  // The highest number the column holds, ordered as numbers: as texts "99"
  // comes after "100".
  const QStringList maior = kvschema::Linha(
      rede, QStringLiteral("select %2 from %1 order by cast(%2 as unsigned) desc limit 0,1").arg(Tabela, Coluna));
  return maior.isEmpty() ? 0 : InteiroDoTexto(maior.first()).value_or(0) + 1;
}

qint64 NumeroAleatorio(TZConnection* Rede, const QString& Apelido, qint64 Limite, int Dias) {
  if (Limite < 1) return -1;
  TZConnection* rede = Rede;
  const MomentoServidor agora = AgoraServidor(rede);
  ExecutaSql(
      QStringLiteral("delete from randomico where datahora<") + DataHoraSql(DataHoraParaTexto(agora.DataHora - Dias)),
      rede);
  // A number is taken only while no workstation holds it: it is looked up
  // again under lock in the posting that stores it, so two tills drawing at
  // once never hand out the same one (the one that finds it taken draws again).
  auto registra = [&](qint64 n) {
    bool livre = false;
    ExecutaLancamento(
        [&] {
          const ParametrosSql numero{{QStringLiteral("n"), QString::number(n)}};
          livre = LinhasComParametros(rede, QStringLiteral("select recno from randomico where numero=:n for update"),
                                      numero)
                      .isEmpty();
          if (livre)
            ExecutaSqlLancamento(QStringLiteral("insert into randomico (numero,datahora) values (:n,") +
                                     DataHoraSql(agora.DataHoraTexto) + u')',
                                 numero, rede);
        },
        rede);
    return livre;
  };
  for (int i = 0; i < SorteiosAleatorios; ++i) {
    const qint64 n = QRandomGenerator::global()->bounded(Limite);
    if (registra(n)) return n;
  }
  // A range nearly used up: one of the numbers still free, at random.
  QSet<qint64> usados;
  for (const QString& t : kvschema::Coluna(rede, QStringLiteral("select numero from randomico")))
    if (const qint64 v = InteiroDoTexto(t).value_or(-1); v >= 0 && v < Limite) usados << v;
  qint64 n = QRandomGenerator::global()->bounded(Limite);
  while (usados.size() < Limite) {
    while (usados.contains(n)) n = (n + 1) % Limite;
    if (registra(n)) return n;
    usados << n;
  }
  MostraMensagem(Apelido + QStringLiteral(", todos os números de 0 a ") + QString::number(Limite - 1) +
                     QStringLiteral(" já foram usados nos últimos ") + QString::number(Dias) +
                     QStringLiteral(" dias, não há número livre para sortear !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return -1;
}

QString NomeTabelaTemporaria(TZConnection* Rede, const QString& IdVendedor) {
  QString usuario;
  for (QChar c : IdVendedor.toLower())
    if ((c >= u'a' && c <= u'z') || c.isDigit()) usuario += c;
  const QString nome =
      QStringLiteral("tmp") + usuario + u'g' + CompletaZeros(QRandomGenerator::global()->bounded(9999999), 7);
  ExecutaSql(QStringLiteral("drop table if exists ") + nome, Rede);
  // Left behind by a report that stopped, it is this workstation's to drop at its next start.
  RegistraTemporariaDaEstacao(nome);
  return nome;
}

QString ConverteCampo(const QStringList& Conversoes, const QString& Nome) {
  const QString marca = u'[' + MaiusculoSemAspas(Nome) + u']';
  for (const QString& linha : Conversoes) {
    if (!linha.contains(marca)) continue;
    return RetiraTexto(linha.mid(linha.indexOf(u'(') + 1, 100), QStringLiteral(")"));
  }
  return {};
}
