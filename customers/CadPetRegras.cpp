// The animals of a pet shop's customer: defaults, checks, save, age, attaching.
#include "customers/CadPetRegras.h"

#include <functional>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace pet {
namespace {

QString textoAnimal(const TDataSet* A, const char* Campo) {
  const TField* f = A->FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}
bool vazioAnimal(const TDataSet* A, const char* Campo) {
  const TField* f = A->FindField(QString::fromLatin1(Campo));
  return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}
qint64 numeroAnimal(TZConnection* Rede, const QString& Sql, const ValoresSql& V = {}) {
  return PrimeiroValorSql(Rede, Sql, V).toLongLong();
}
// The next free numbers, read with the rows locked in the posting that runs.
qint64 maiorIdAnimal(TZConnection* Rede) {
  return numeroAnimal(Rede, QStringLiteral("select coalesce(max(id_animal),0) from petanimal for update"));
}
qint64 maiorCodigoAnimal(TZConnection* Rede, bool Trava) {
  return numeroAnimal(Rede, QStringLiteral("select coalesce(max(cast(codigo as unsigned)),0) from petanimal") +
                                (Trava ? QStringLiteral(" for update") : QString()));
}
bool codigoDeOutroAnimal(TZConnection* Rede, const QString& Codigo, qint64 Recno) {
  return !PrimeiroValorSql(Rede, QStringLiteral("select recno from petanimal where codigo=:c and recno<>:r limit 1"),
                           {{QStringLiteral("c"), Codigo}, {QStringLiteral("r"), Recno}})
              .isEmpty();
}

}  // namespace

qint64 VeterinarioPadrao(TZConnection* Rede, const QString& NomeUsuario) {
  if (NomeUsuario.trimmed().isEmpty()) return 0;
  return numeroAnimal(Rede, QStringLiteral("select recno from dentista where nome=:n order by recno limit 1"),
                      {{QStringLiteral("n"), NomeUsuario}});
}

void PreencheNovoAnimal(TDataSet* Animal, qint64 IdCliente, qint64 Veterinario, TZConnection* Rede) {
  PoeCampoRegistro(Animal, QStringLiteral("id_animal"), maiorIdAnimal(Rede) + 1);
  PoeCampoRegistro(Animal, QStringLiteral("id_cliente"), IdCliente);
  PoeCampoRegistro(Animal, QStringLiteral("id_veterinario"), Veterinario > 0 ? QVariant(Veterinario) : QVariant());
  PoeCampoRegistro(Animal, QStringLiteral("inclusao"), DateTimeToQDateTime(AgoraServidor(Rede).DataHora));
  PoeCampoRegistro(Animal, QStringLiteral("sexo"), QStringLiteral("M"));
  PoeCampoRegistro(Animal, QStringLiteral("codigo"), QString::number(maiorCodigoAnimal(Rede, false) + 1));
}

RecusaAnimal ConfereAnimal(const TDataSet* A, const ObrigatoriosPet& O, TZConnection* Rede) {
  if (vazioAnimal(A, "nome")) return {QStringLiteral(", nome do animal não pode ficar em branco !!!"), "nome"};
  const QString sexo = textoAnimal(A, "sexo");
  if (sexo.size() != 1 || !QStringLiteral("MFfm").contains(sexo))
    return {QStringLiteral(", sexo do animal tem que ser (M = macho),(m = macho castrado),(F = fêmea)ou(f = fêmea "
                           "castrada)  !!!"),
            "sexo"};
  const QString especie = textoAnimal(A, "especie").trimmed();
  if (!especie.isEmpty() && !PrimeiroValorSql(Rede, QStringLiteral("select 1 from petespecie limit 1"), {}).isEmpty() &&
      PrimeiroValorSql(Rede, QStringLiteral("select 1 from petespecie where descricao=:d limit 1"),
                       {{QStringLiteral("d"), especie}})
          .isEmpty())
    return {QStringLiteral(", espécie [") + especie +
                QStringLiteral("] não encontrada na tabela de espécies, verifique !!!"),
            "especie"};
  const QString config = QStringLiteral(", foi definido na configuração que ");
  if (O.Raca && vazioAnimal(A, "raca")) return {config + QStringLiteral("a raça não pode ficar em branco !!!"), "raca"};
  if (O.Chip && vazioAnimal(A, "chip")) return {config + QStringLiteral("o chip não pode ficar em branco !!!"), "DbChip"};
  const QString codigo = textoAnimal(A, "codigo").trimmed();
  const TField* recno = A->FindField(QStringLiteral("recno"));
  if (!codigo.isEmpty() && codigoDeOutroAnimal(Rede, codigo, recno && !recno->IsNull() ? recno->AsLargeInt() : 0))
    return {QStringLiteral(", este código já está relacionado a outro animal !!!"), "DbPetCodigo", true};
  if (O.Pelagem && vazioAnimal(A, "pelagem"))
    return {config + QStringLiteral("a pelagem não pode ficar em branco !!!"), "pelagem"};
  if (O.Pedigree && vazioAnimal(A, "pedigree"))
    return {config + QStringLiteral("o pedigree não pode ficar em branco !!!"), "DbPedigree"};
  if (O.Especie && vazioAnimal(A, "especie"))
    return {config + QStringLiteral("a especie não pode ficar em branco !!!"), "especie"};
  if (O.Foto && vazioAnimal(A, "foto"))
    return {config + QStringLiteral("a foto não pode ficar em branco !!!"), "DbgPetAnimal"};
  if (O.Nascimento && vazioAnimal(A, "nascimento"))
    return {config + QStringLiteral("a data de nascimento não pode ficar em branco !!!"), "nascimento"};
  return {};
}

namespace {

// Whether the customer of that id is stored, his row held until the posting
// ends: a delete of the customer in progress at another workstation waits for
// the posting (or it for the delete), and no animal is ever stored under (or
// attached to) a customer that no longer exists. The row is locked by its key,
// as the delete locks it first: a lock taken through the id's index would meet
// the delete's in the other order.
bool clienteGravadoSobTrava(TZConnection* Rede, qint64 IdCliente) {
  const QString recno =
      LinhaSql(Rede, QStringLiteral("select recno from cliente where id_cliente=:c"), {{QStringLiteral("c"), IdCliente}})
          .value(0);
  return !recno.isEmpty() &&
         !LinhaSql(Rede, QStringLiteral("select recno from cliente where recno=:r and id_cliente=:c lock in share mode"),
                   {{QStringLiteral("r"), recno}, {QStringLiteral("c"), IdCliente}})
              .isEmpty();
}

// The species the save writes (a new animal's, or one changed here), as the
// species table holds it now, under a shared lock: the check before the save
// found it, and another workstation may have deleted it since. An empty table
// lists no species to choose from, as the check reads it.
void confereEspecieGravada(TZConnection* Rede, const TDataSet* A, bool Inserindo, ResultadoAnimal& R) {
  const TField* campo = A->FindField(QStringLiteral("especie"));
  const QString especie = textoAnimal(A, "especie").trimmed();
  if (!campo || especie.isEmpty() || (!Inserindo && campo->OldValue().toString().trimmed() == especie)) return;
  if (!PrimeiroValorSql(Rede, QStringLiteral("select 1 from petespecie where descricao=:d limit 1 lock in share mode"),
                        {{QStringLiteral("d"), especie}})
           .isEmpty() ||
      PrimeiroValorSql(Rede, QStringLiteral("select 1 from petespecie limit 1 lock in share mode"), {}).isEmpty())
    return;
  R.Foco = QStringLiteral("especie");
  throw EKvErro(QStringLiteral(", a espécie [") + especie +
                QStringLiteral("] foi excluída da tabela de espécies em outra estação: nada foi gravado, escolha "
                               "outra !!!"));
}

}  // namespace

ResultadoAnimal GravaAnimal(const QString& Apelido, TZQuery* A, bool Inserindo, const QString& CodigoProposto,
                            qint64 IdCliente) {
  ResultadoAnimal r;
  TZConnection* rede = A->Connection();
  if (vazioAnimal(A, "id_cliente") && IdCliente > 0) PoeCampoRegistro(A, QStringLiteral("id_cliente"), IdCliente);
  try {
    ExecutaLancamento(
        [&] {
          PoeCampoRegistro(A, QStringLiteral("atualizado"), DateTimeToQDateTime(AgoraServidor(rede).DataHora));
          confereEspecieGravada(rede, A, Inserindo, r);
          if (!Inserindo) {
            r.Recno = A->FieldByName(QStringLiteral("recno"))->AsLargeInt();
            // A code changed here is checked again with the animals locked, as a
            // new animal's: another workstation may have given it to another
            // animal since the check.
            const TField* campoCodigo = A->FindField(QStringLiteral("codigo"));
            const QString codigo = textoAnimal(A, "codigo").trimmed();
            if (campoCodigo && !codigo.isEmpty() && campoCodigo->OldValue().toString().trimmed() != codigo) {
              maiorCodigoAnimal(rede, true);
              if (codigoDeOutroAnimal(rede, codigo, r.Recno)) {
                r.Foco = QStringLiteral("DbPetCodigo");
                throw EKvErro(QStringLiteral(", este código já está relacionado a outro animal !!!"));
              }
            }
            RegistraAlteracao(Apelido, A, QStringLiteral("petanimal"), QString::number(r.Recno), rede).Exige();
            return;
          }
          // The owner read under lock before the animal is written.
          if (const TField* dono = A->FindField(QStringLiteral("id_cliente"));
              dono && dono->AsLargeInt() > 0 && !clienteGravadoSobTrava(rede, dono->AsLargeInt()))
            throw EKvErro(QStringLiteral(", o cliente deste animal foi excluído em outra estação: nada foi gravado !!!"));
          // Both numbers under the lock: the proposed ones unless a row took them.
          const qint64 maiorId = maiorIdAnimal(rede), maiorCodigo = maiorCodigoAnimal(rede, true);
          const qint64 id = A->FieldByName(QStringLiteral("id_animal"))->AsLargeInt();
          if (id <= 0 || numeroAnimal(rede, QStringLiteral("select count(*) from petanimal where id_animal=:i"),
                                      {{QStringLiteral("i"), id}}) > 0)
            PoeCampoRegistro(A, QStringLiteral("id_animal"), maiorId + 1);
          const QString codigo = textoAnimal(A, "codigo").trimmed();
          if (!codigo.isEmpty() && codigoDeOutroAnimal(rede, codigo, 0)) {
            if (codigo != CodigoProposto) {
              r.Foco = QStringLiteral("DbPetCodigo");
              throw EKvErro(QStringLiteral(", este código já está relacionado a outro animal !!!"));
            }
            PoeCampoRegistro(A, QStringLiteral("codigo"), QString::number(maiorCodigo + 1));
          }
          r.Recno = InsereRegistroSql(A, QStringLiteral("petanimal"), QString(), rede);
        },
        rede);
  } catch (const EKvErro& e) {
    r.Recno = 0;
    r.Erro = QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    // The server's refusal, or the row gone: said after the user's name.
    r.Recno = 0;
    r.Erro = QStringLiteral(", o animal não foi gravado: ") + QString::fromUtf8(e.what());
  }
  return r;
}

QString IdadeAnimal(const QDate& Nascimento, const QDate& Falecimento, const QDate& Hoje) {
  if (!Nascimento.isValid()) return {};
  const QDate fim = Falecimento.isValid() ? Falecimento : Hoje;
  return TempoEntreDatas(QDateTimeToDateTime(QDateTime(Nascimento, QTime(0, 0))),
                         QDateTimeToDateTime(QDateTime(fim, QTime(0, 0))));
}

QString SqlAnimaisSemDono() {
  return QStringLiteral("select nome,raca,id_animal from petanimal where id_cliente is null order by nome");
}
QString SqlConsultasAnimal() {
  return QStringLiteral(
      "select c.data,c.id_animal,c.id_veterinario,ifnull(d.nome,'') as nome,c.obsreceita,c.observacao "
      "from petconsulta c left join dentista d on d.recno=c.id_veterinario where c.id_animal=:animal "
      "order by c.data desc");
}

namespace {

// Runs Escreve in a posting while the animal, read under lock, has no owner;
// the refusal otherwise.
QString comAnimalSemDono(TZConnection* Rede, qint64 IdAnimal, const QString& Nome,
                         const std::function<void()>& Escreve) {
  const auto recusa = [&Nome](const char* Motivo) {
    throw ERecusaLancamento(QStringLiteral(", o animal [") + Nome + QString::fromUtf8(Motivo));
  };
  try {
    ExecutaLancamento(
        [&] {
          TZQuery dono(Rede);
          AbreConsultaParametros(&dono, Rede,
                                 QStringLiteral("select id_cliente from petanimal where id_animal=:a for update"),
                                 {{QStringLiteral("a"), IdAnimal}});
          if (dono.IsEmpty()) recusa("] foi excluído em outra estação: nada foi gravado !!!");
          if (!dono.Fields(0)->IsNull())
            recusa("] já foi vinculado a um cliente em outra estação: nada foi gravado !!!");
          Escreve();
        },
        Rede);
  } catch (const ERecusaLancamento& e) {
    return e.mensagem();
  }
  return {};
}

}  // namespace

QString VinculaAnimal(TZConnection* Rede, qint64 IdAnimal, const QString& Nome, qint64 IdCliente) {
  return comAnimalSemDono(Rede, IdAnimal, Nome, [&] {
    // Attached only to the customer as stored: one another workstation deleted
    // meanwhile (or is deleting) would leave the animal under no customer, out
    // of the list of animals without owner too.
    if (!clienteGravadoSobTrava(Rede, IdCliente))
      throw ERecusaLancamento(QStringLiteral(", o cliente do animal [") + Nome +
                              QStringLiteral("] foi excluído em outra estação: nada foi gravado !!!"));
    ExecutaSqlLancamento(QStringLiteral("update petanimal set id_cliente=:c where id_animal=:a and id_cliente is null"),
                         {{QStringLiteral("c"), IdCliente}, {QStringLiteral("a"), IdAnimal}}, Rede);
  });
}

QString ExcluiAnimalSemDono(TZConnection* Rede, qint64 IdAnimal, const QString& Nome) {
  return comAnimalSemDono(Rede, IdAnimal, Nome, [&] {
    ExecutaSqlLancamento(QStringLiteral("delete from petanimal where id_animal=:a and id_cliente is null"),
                         {{QStringLiteral("a"), IdAnimal}}, Rede);
  });
}

QString NomePorNumero(TZConnection* Rede, const QString& Sql, qint64 Numero) {
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  q.ParamByName(QStringLiteral("n"))->SetAsLargeInt(Numero);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

void ExcluiAnimal(TZConnection* Rede, qint64 Recno) {
  ExecutaSqlLancamento(QStringLiteral("delete from petanimal where recno=:r"), {{QStringLiteral("r"), Recno}}, Rede);
}

}  // namespace pet
