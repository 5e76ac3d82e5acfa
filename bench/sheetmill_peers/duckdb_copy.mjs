// DuckDB's side of the CSV -> TSV comparison, on one thread: node duckdb_copy.mjs IN.csv OUT.tsv
// (run from a folder whose node_modules holds @duckdb/node-api).
import { DuckDBInstance } from '@duckdb/node-api';

const quoted = (path) => `'${path.replaceAll("'", "''")}'`;
const [input, output] = process.argv.slice(2);
const instance = await DuckDBInstance.create(':memory:');
const connection = await instance.connect();
await connection.run('SET threads=1');
await connection.run(`COPY (SELECT * FROM read_csv(${quoted(input)})) TO ${quoted(output)} (DELIMITER '\t', HEADER)`);
